#pragma once

#include "app/games/basket/BasketManager.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

// The desktop keys of the basket shell, beside its on-screen buttons: Escape (the back key) asks
// to leave and P opens the pause screen; both are refused while a throw is under way, as the
// buttons are.
class BasketKeyboardInput : public engine::Component {
 public:
  struct Fields {
    engine::Ref<BasketManager> basketManager;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(BasketKeyboardInput, fields)

 protected:
  // Each frame: a key that went down this frame reaches the shell.
  void OnUpdate() override;
};

}  // namespace quor
