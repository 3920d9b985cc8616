/*
 * Moves the ball by hand through its rise and leaves the fall to physics. PrepareThrow sets the
 * two target points, StartRise sets the animation flag, and OnLateUpdate then steps the ball
 * upward until it reaches the end point and raises BallFalling. The listener drops the ball
 * through SetBallDepth and SetGravity. Another rise needs both the half-way flag and the animation
 * flag cleared, and this class clears neither by itself.
 */
#include "app/games/basket/BallOutOfBorderController.h"

#include "app/games/basket/BasketHoopController.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace quor {

engine::Vector3 BallOutOfBorderController::AboveScreen(float depth) const {
  const engine::Camera* camera = fields.playerCamera.Get();
  const engine::SceneObject* marker = fields.screenOutsideBallEnd.Get();
  if (!camera || !marker) return {};
  const engine::Vector3 screen = marker->GetTransform().Position();
  // ScreenToWorldPoint takes the distance from the camera as z, so callers pass a difference of
  // world z values: a spawn at z 2 and a camera at z -10 give a depth of 12.
  engine::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
  world.y += 1;
  return world;
}

void BallOutOfBorderController::OnStart() {
  const engine::SceneObject* spawn = fields.ballSpawnPoint.Get();
  const engine::Camera* camera = fields.playerCamera.Get();
  if (!spawn || !camera || !fields.animationBall || !fields.screenOutsideBallEnd) {
    engine::Log::Error(
        "BallOutOfBorderController: the ball, its spawn point, the camera or the screen marker is missing.");
    return;
  }
  outsideBallEnd_ = AboveScreen(spawn->GetTransform().Position().z - camera->GetTransform().Position().z);
}

void BallOutOfBorderController::PlaceBall(engine::Vector3 position) {
  if (engine::Rigidbody* body = fields.ballRigidbody.Get())
    body->Position(position);
  else if (engine::SceneObject* ball = fields.animationBall.Get())
    ball->GetTransform().Position(position);
}

void BallOutOfBorderController::PrepareThrow(const BasketHoopController& hoop) {
  const engine::SceneObject* spawn = fields.ballSpawnPoint.Get();
  const engine::Camera* camera = fields.playerCamera.Get();
  if (!spawn || !camera) return;
  const engine::Vector3 start = spawn->GetTransform().Position();
  // The last throw's ball may still be rolling or falling: it is stopped, so the rise alone moves it.
  SetBallDepth(start);
  // Only the height found in OnStart is kept; x and z come from the spawn point, so the ball rises
  // straight up.
  outsideBallEnd_ = {start.x, outsideBallEnd_.y, start.z};
  const engine::Transform* ring = hoop.Ring();
  const float ringZ = ring ? ring->Position().z : hoop.GetTransform().Position().z;
  outsideBallStartFall_ = AboveScreen(ringZ - camera->GetTransform().Position().z);
}

void BallOutOfBorderController::StartRise() {
  if (animationInProgress_) return;
  AnimationInProgress(true);
}

void BallOutOfBorderController::OnLateUpdate() {
  if (!animationInProgress_ || halfWay_) return;
  const engine::SceneObject* ball = fields.animationBall.Get();
  if (!ball) return;
  const engine::Vector3 now = ball->GetTransform().Position();
  // The exact comparison can succeed because MoveTowards returns the target itself once the
  // remaining distance fits in one step.
  if (engine::Vector3::Distance(now, outsideBallEnd_) == 0.0f) {
    // Set before the event, so the rise no longer moves the ball that the listener places, and the
    // event is not raised again next frame.
    halfWay_ = true;
    BallFalling.Raise();
    return;
  }
  PlaceBall(engine::Vector3::MoveTowards(now, outsideBallEnd_, fields.riseSpeed * engine::Time::DeltaTime()));
}

void BallOutOfBorderController::SetBallDepth(engine::Vector3 position) {
  if (engine::Rigidbody* body = fields.ballRigidbody.Get()) {
    body->IsKinematic(true);
    body->IsKinematic(false);
  }
  PlaceBall(position);
}

void BallOutOfBorderController::SetGravity(bool on) {
  if (engine::Rigidbody* body = fields.ballRigidbody.Get()) body->UseGravity(on);
}

void BallOutOfBorderController::Describe(engine::PropertyTableBuilder<BallOutOfBorderController>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("AnimationInProgress", &BallOutOfBorderController::AnimationInProgress);
}

}  // namespace quor
