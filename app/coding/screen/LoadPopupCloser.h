#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace quor {

// A tap target that toggles the scene's load popup.
class LoadPopupCloser : public engine::Component, public engine::IPointerClickHandler {
 public:
  // Opens or closes the popup (ignored while it animates or refuses).
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace quor
