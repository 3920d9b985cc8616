/*
 * Polls the keyboard each frame and turns key presses into calls on the scene manager, the match
 * manager and the user's fighter. No key is handled unless both managers are set, and the
 * fighter's keys also need a human player. It keeps no state between frames.
 */
#include "app/games/boxing/BoxingKeyboardInput.h"

#include "engine/input/Keyboard.h"

namespace Morvane::Quor::Boxing {

void BoxingKeyboardInput::OnUpdate() {
  BoxingGameManager* match = fields.match.Get();
  BoxingSceneManager* scene = fields.scene.Get();
  if (!match || !scene) return;
  const engine::Keyboard& keys = engine::Keyboard::Get();
  if (keys.GetKeyDown(engine::KeyCode::Escape)) scene->ShowExitPopup(true);
  // Pausing follows the pause button, which only works while the match plays.
  if (keys.GetKeyDown(engine::KeyCode::P)) {
    // The paused test comes first, so P resumes under any scene status.
    if (match->GamePaused())
      match->UnPauseMatch();
    else if (scene->CurrentBoxingSceneStatus() == BoxingSceneStatus::Playing)
      match->PauseMatch();
  }
  BoxingPlayer* user = match->HumanPlayer();
  if (!user) return;
  if (keys.GetKeyDown(engine::KeyCode::UpArrow)) {
    // Two taps in one frame lie within the 0.05 s in which BoxingPlayer pairs left with right.
    user->StartHit(false);
    user->StartHit(true);
  }
  if (keys.GetKeyDown(engine::KeyCode::LeftArrow)) user->StartHit(false);
  if (keys.GetKeyDown(engine::KeyCode::RightArrow)) user->StartHit(true);
  if (keys.GetKeyDown(engine::KeyCode::A)) user->Parry(false);
  if (keys.GetKeyDown(engine::KeyCode::D)) user->Parry(true);
  if (keys.GetKeyDown(engine::KeyCode::Space)) user->BothParry();
}

}  // namespace Morvane::Quor::Boxing
