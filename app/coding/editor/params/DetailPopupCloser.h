#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace quor {

// A tap on its object (the dimming background) closes the open parameter popup.
class DetailPopupCloser : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace quor
