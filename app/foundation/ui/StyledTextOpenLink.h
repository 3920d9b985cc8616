#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// Opens the link of a rich-text label that the user taps: the link under the pointer is handed, by
// its id, to the system's address handler (http, https and mailto addresses; others are refused).
class StyledTextOpenLink : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& eventData) override;

 protected:
  void OnCreate() override;

 private:
  engine::Ref<engine::RichTextLabel> _text;
};

}  // namespace quor
