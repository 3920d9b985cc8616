#pragma once

#include "app/robot/collision/SkeletonArm.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace quor {

// A physical model of the robot's two arms: four boxes, a shoulder and a forearm on each side,
// turned to the angles the app sends to the arm servos, so that their trigger volumes tell when the
// arms would meet something. The boxes are only turned, never pushed: there are no joints and no
// forces, and their sizes, places and trigger volumes are the scene's. One arm box carries the
// SkeletonArm that reports an overlap.
class CollisionSkeletonController : public engine::Component {
 public:
  // Editor fields, set by the scene builder.
  struct Fields {
    // Turned about the vertical axis (world) by the left shoulder angle.
    engine::Ref<engine::Transform> LeftShoulderCube;  // NOLINT(readability-identifier-naming)
    // The same for the right shoulder.
    engine::Ref<engine::Transform> RightShoulderCube;  // NOLINT(readability-identifier-naming)
    // Turned about its local horizontal axis by the left arm angle.
    engine::Ref<engine::Transform> LeftWristCube;  // NOLINT(readability-identifier-naming)
    // The same for the right arm.
    engine::Ref<engine::Transform> RightWristCube;  // NOLINT(readability-identifier-naming)
    // The arm box that notes overlaps.
    engine::Ref<quor::SkeletonArm> SkeletonArm;  // NOLINT(readability-identifier-naming)
  };
  Fields fields;
  ENGINE_COPY_FIELDS(CollisionSkeletonController, fields)

  // The rotation the rest pose gives both wrist boxes about x, in degrees.
  static constexpr float RestWristAngle = -25.0f;

  // The toy robot's arms in metres, in the robot object's space (x to its right, y up, z forward):
  // a shoulder box on each side of the body, and a forearm box hanging down from a pivot just
  // outside it. The gap between the two keeps a forearm from ever touching its own shoulder, as
  // it turns about x only.
  static constexpr float ShoulderHeight = 0.11f;
  static constexpr float ShoulderSpan = 0.065f;
  static constexpr float ShoulderSize = 0.03f;
  static constexpr float ForearmPivot = 0.03f;
  static constexpr float ForearmLength = 0.08f;
  static constexpr float ForearmThickness = 0.02f;

  // Builds the toy robot's skeleton under `robot`: the four boxes as kinematic triggers (turned,
  // never pushed), the SkeletonArm on the left forearm, and the controller on `robot` itself,
  // wired to them. Returns the controller.
  static CollisionSkeletonController& AddTo(engine::SceneObject& robot);

  // Poses the boxes for these servo angles in degrees: each shoulder box at world rotation
  // (0, armX, 0), each wrist box at local rotation (armY - 90, 0, 0). Always returns true; the
  // overlap, if any, is seen at the next physics step. A box the scene did not set is skipped.
  bool CheckCollisions(float leftArmX, float leftArmY, float rightArmX, float rightArmY);
  // Returns the boxes to the rest pose: shoulders at world rotation zero, wrists at local (-25, 0, 0).
  void ResetPose();

 private:
  void Pose(float leftShoulder, float leftWrist, float rightShoulder, float rightWrist);
  // Logs, once per controller, that the scene left a box unset.
  void WarnMissing();

  bool warnedMissing_ = false;
};

}  // namespace quor
