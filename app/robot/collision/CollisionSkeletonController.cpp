#include "app/robot/collision/CollisionSkeletonController.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"

namespace quor {

namespace {

// One box of the skeleton: a trigger on a kinematic body, so that turning it is all that moves it
// and its overlaps are reported without pushing anything.
engine::Transform* SkeletonBox(const std::string& name, engine::Transform* parent, engine::Vector3 at,
                               engine::Vector3 size, engine::Vector3 center) {
  auto& box = engine::CreateObject(name, parent);
  box.GetTransform().LocalPosition(at);
  box.AddComponent<engine::BoxCollider>([&](engine::BoxCollider& c) {
    c.Size(size);
    c.Center(center);
    c.IsTrigger(true);
  });
  box.AddComponent<engine::Rigidbody>([](engine::Rigidbody& b) { b.IsKinematic(true); });
  return &box.GetTransform();
}

}  // namespace

CollisionSkeletonController& CollisionSkeletonController::AddTo(engine::SceneObject& robot) {
  engine::Transform* root = &robot.GetTransform();
  const engine::Vector3 shoulder{ShoulderSize, ShoulderSize, ShoulderSize};
  const engine::Vector3 forearm{ForearmThickness, ForearmLength, ForearmThickness};
  // The forearm box hangs below its pivot, so that turning about x swings it like the robot's arm.
  const engine::Vector3 hanging{0, -ForearmLength / 2, 0};
  Fields boxes;
  boxes.LeftShoulderCube = SkeletonBox("Left shoulder", root, {-ShoulderSpan, ShoulderHeight, 0}, shoulder, {});
  boxes.LeftWristCube =
      SkeletonBox("Left forearm", boxes.LeftShoulderCube.Get(), {-ForearmPivot, 0, 0}, forearm, hanging);
  boxes.RightShoulderCube = SkeletonBox("Right shoulder", root, {ShoulderSpan, ShoulderHeight, 0}, shoulder, {});
  boxes.RightWristCube =
      SkeletonBox("Right forearm", boxes.RightShoulderCube.Get(), {ForearmPivot, 0, 0}, forearm, hanging);
  boxes.SkeletonArm = &boxes.LeftWristCube->GetSceneObject().AddComponent<quor::SkeletonArm>();
  auto& controller =
      robot.AddComponent<CollisionSkeletonController>([&boxes](CollisionSkeletonController& c) { c.fields = boxes; });
  // The model starts where the robot does, in its rest pose.
  controller.ResetPose();
  return controller;
}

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
