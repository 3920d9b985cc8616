#pragma once

#include "engine/events/EditorEvent.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace quor {

// A basket control that acts while held: pressing raises onPress and releasing (wherever the
// pointer is let go) raises onRelease, so a move button moves while held and the charge button
// throws when let go. It takes hits through a graphic on its object.
class BasketHoldButton : public engine::Component,
                         public engine::IPointerDownHandler,
                         public engine::IPointerUpHandler {
 public:
  struct Fields {
    engine::EditorEvent<> onPress;
    engine::EditorEvent<> onRelease;
  };
  Fields fields;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;
  // Whether the pointer holds the control.
  bool Held() const { return held_; }

  ENGINE_COPY_FIELDS(BasketHoldButton, fields)

 protected:
  // A control hidden while held lets go, so a move does not run on by itself.
  void OnDisable() override;

 private:
  bool held_ = false;
};

}  // namespace quor
