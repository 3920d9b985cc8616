#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"

namespace quor {

// Gives the button on its object the interface click: from its start-up, every click of the button
// asks the scene's AudioSFXManager (when there is one) for a ButtonClick.
class ButtonClickSFX : public engine::Component {
 protected:
  // Adds the click listener; an object without a button is reported and gets none.
  void OnStart() override;
  // Takes the listener off again, so the button no longer calls into a component that is gone.
  void OnDestroy() override;

 private:
  void Clicked();

  engine::Ref<engine::Button> button_;
};

}  // namespace quor
