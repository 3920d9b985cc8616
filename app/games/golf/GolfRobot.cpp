/*
 * Drives the avatar's animator and its place among the scene's transforms. A hit moves it under
 * debugPivot, and UpdateRobotPosition hangs it back under the given pivot once the ball is at
 * rest. The animator is taken at start; without one the animation calls set nothing.
 */
#include "app/games/golf/GolfRobot.h"

#include "app/games/golf/GolfGameManager.h"
#include "engine/math/Quaternion.h"

namespace quor {

void GolfRobot::OnStart() { animator_ = engine::Ref<engine::Animator>(GetComponent<engine::Animator>()); }

void GolfRobot::BallHitAnimation(float throwPower) {
  if (engine::SceneObject* pivot = fields.debugPivot.Get()) GetTransform().SetParent(&pivot->GetTransform());
  engine::Animator* animator = animator_.Get();
  if (!animator) return;
  // The power is set before the trigger, so the swing that the trigger starts already finds this
  // shot's value.
  animator->SetFloat("throwPower_f", throwPower);
  animator->SetTrigger("ballHit_trig");
}

void GolfRobot::CourseResultAnimataion(bool isBallInHole) {
  engine::Animator* animator = animator_.Get();
  if (!animator) return;
  animator->SetBool("ballInHole_b", isBallInHole);
  animator->SetTrigger("courseCompleted_trig");
}

void GolfRobot::UpdateRobotRotation(engine::Transform* cameraPivot) {
  engine::Transform* parent = GetTransform().Parent();
  if (cameraPivot && parent) parent->Rotation(cameraPivot->Rotation());
}

void GolfRobot::UpdateRobotPosition(engine::Transform* pivot) {
  const GolfGameManager* game = GolfGameManager::Instance();
  const GolfBallManager* ball = game ? game->fields.ball.Get() : nullptr;
  // Moving the avatar while the ball rolls would pull it away from debugPivot in the middle of its
  // swing.
  if (!pivot || (ball && ball->IsBallMoving())) return;
  engine::Transform& self = GetTransform();
  self.SetParent(pivot, false);
  // Rotation and position are relative to the new parent, so they are written after the parent
  // change.
  self.LocalRotation(engine::Quaternion::Euler(0, 90, 0));
  self.LocalPosition({-0.25f, 0, 0.125f});
}

}  // namespace quor
