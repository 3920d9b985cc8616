#pragma once

#include "engine/scene/Component.h"

namespace quor {

// Gives every button of the loaded scenes its click sound: at start-up each button, on inactive
// objects too, gets a ButtonClickSFX unless its object has one. A button on an inactive object
// starts clicking audibly when that object first becomes active.
class AddButtonClickSFXOnAllButtons : public engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace quor
