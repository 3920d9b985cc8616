#include "app/robot/collision/CollisionSkeletonController.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"

namespace quor {

bool CollisionSkeletonController::CheckCollisions(float leftArmX, float leftArmY, float rightArmX, float rightArmY) {
  // A servo angle of 90 holds the forearm straight along its shoulder box.
  Pose(leftArmX, leftArmY - 90.0f, rightArmX, rightArmY - 90.0f);
  return true;
}

void CollisionSkeletonController::ResetPose() { Pose(0.0f, RestWristAngle, 0.0f, RestWristAngle); }

void CollisionSkeletonController::Pose(float leftShoulder, float leftWrist, float rightShoulder, float rightWrist) {
  // Shoulders turn in world space, so the skeleton's own parent turning does not add to them; the
  // wrists turn about their own axis under their shoulder.
  auto turnShoulder = [this](const engine::Ref<engine::Transform>& cube, float angle) {
    if (auto* t = cube.Get()) {
      t->Rotation(engine::Quaternion::Euler(0.0f, angle, 0.0f));
    } else {
      WarnMissing();
    }
  };
  auto turnWrist = [this](const engine::Ref<engine::Transform>& cube, float angle) {
    if (auto* t = cube.Get()) {
      t->LocalRotation(engine::Quaternion::Euler(angle, 0.0f, 0.0f));
    } else {
      WarnMissing();
    }
  };
  turnShoulder(fields.LeftShoulderCube, leftShoulder);
  turnWrist(fields.LeftWristCube, leftWrist);
  turnShoulder(fields.RightShoulderCube, rightShoulder);
  turnWrist(fields.RightWristCube, rightWrist);
}

void CollisionSkeletonController::WarnMissing() {
  if (warnedMissing_) return;
  warnedMissing_ = true;
  engine::Log::Warning("The collision skeleton of {} lacks one of its four boxes; the boxes it has are posed.", Name());
}

}  // namespace quor
