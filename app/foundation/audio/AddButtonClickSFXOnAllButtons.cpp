#include "app/foundation/audio/AddButtonClickSFXOnAllButtons.h"

#include "app/foundation/audio/ButtonClickSFX.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace quor {

void AddButtonClickSFXOnAllButtons::OnStart() {
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>(true)) {
    engine::SceneObject& object = button->GetSceneObject();
    // Two buttons on one object share one click component.
    if (!object.GetComponent<ButtonClickSFX>()) object.AddComponent<ButtonClickSFX>();
  }
}

}  // namespace quor
