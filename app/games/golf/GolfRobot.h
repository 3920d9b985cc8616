#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace quor {

// The golf avatar: stands beside the ball facing the aim, swings on a shot and cheers or sulks at
// the end of a course through its animator.
class GolfRobot : public engine::Component {
 public:
  struct Fields {
    // Where the avatar stands while swinging.
    engine::Ref<engine::SceneObject> debugPivot;
  };
  Fields fields;

  // The swing: the avatar moves under debugPivot and the animator plays the hit with the power.
  void BallHitAnimation(float throwPower);
  // The course result: the animator's in-hole flag and its completion trigger.
  void CourseResultAnimataion(bool isBallInHole);  // NOLINT(readability-identifier-naming)
  // The avatar's parent takes the pivot's rotation, so the avatar faces the aim.
  void UpdateRobotRotation(engine::Transform* cameraPivot);
  // Nothing while the ball moves; otherwise the avatar stands beside the ball under the pivot.
  void UpdateRobotPosition(engine::Transform* pivot);

  ENGINE_COPY_FIELDS(GolfRobot, fields)

 protected:
  void OnStart() override;

 private:
  engine::Ref<engine::Animator> animator_;
};

}  // namespace quor
