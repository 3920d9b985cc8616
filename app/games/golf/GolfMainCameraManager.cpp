/*
 * Moves the camera's parent onto the ball in each late update, leaving its rotation alone, and
 * skips the frame when parent, game or ball is absent.
 */
#include "app/games/golf/GolfMainCameraManager.h"

#include "app/games/golf/GolfGameManager.h"

namespace quor {

engine::Transform* GolfMainCameraManager::Pivot() const { return GetTransform().Parent(); }

void GolfMainCameraManager::OnLateUpdate() {
  engine::Transform* pivot = Pivot();
  const GolfGameManager* game = GolfGameManager::Instance();
  const GolfBallManager* ball = game ? game->fields.ball.Get() : nullptr;
  if (pivot && ball) pivot->Position(ball->GetTransform().Position());
}

}  // namespace quor
