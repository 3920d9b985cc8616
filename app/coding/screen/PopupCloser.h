#pragma once

#include "app/coding/kit/Popup.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace quor {

// A tap target that toggles the popup it is given.
class PopupCloser : public engine::Component, public engine::IPointerClickHandler {
 public:
  struct Fields {
    // The popup a tap toggles.
    engine::Ref<Popup> toClose;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(PopupCloser, fields)

  // Opens or closes the popup (ignored while it animates or refuses).
  void OnPointerClick(engine::PointerEventData& eventData) override;
};

}  // namespace quor
