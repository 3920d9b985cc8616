#pragma once

#include "engine/scene/Component.h"

namespace quor {

// Sits on the golf camera: the camera's parent is the pivot that follows the ball and turns with
// the aim, so the camera looks along the shot from behind the ball.
class GolfMainCameraManager : public engine::Component {
 public:
  // The pivot the camera hangs from (its parent), or null before start or without a parent.
  engine::Transform* Pivot() const;

 protected:
  // After every frame's updates the pivot moves to the ball, so the frame is drawn around it.
  void OnLateUpdate() override;
};

}  // namespace quor
