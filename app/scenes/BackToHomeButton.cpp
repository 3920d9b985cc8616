/*
 * Takes the user back to scene 0 through the scene manager.
 */
#include "app/scenes/BackToHomeButton.h"

#include "engine/scene/SceneManager.h"

namespace quor {

void BackToHomeButton::GoHome() { engine::SceneManager::LoadScene(0); }

}  // namespace quor
