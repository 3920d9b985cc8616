#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/events/Event.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render3d/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace quor {

class BasketHoopController;

// The flight of a thrown basket ball: it rises from the avatar to above the top of the screen,
// announces the top with BallFalling, and is then dropped from above toward the hoop or beside it.
class BallOutOfBorderController : public Lumard::Binding::BindableComponentBase {
 public:
  struct Fields {
    engine::Ref<engine::SceneObject> ballSpawnPoint;
    engine::Ref<engine::SceneObject> animationBall;
    engine::Ref<engine::Rigidbody> ballRigidbody;
    engine::Ref<engine::Camera> playerCamera;
    // A screen point (x, y in pixels) above the top edge of the screen.
    engine::Ref<engine::SceneObject> screenOutsideBallEnd;
    float riseSpeed = 15;  // world units per second
  };
  Fields fields;

  // Raised once per throw when the ball reaches the top of its rise.
  engine::Event<> BallFalling;

  bool AnimationInProgress() const { return animationInProgress_; }
  void AnimationInProgress(bool value) { SetProperty(animationInProgress_, value, "AnimationInProgress"); }
  bool HalfWay() const { return halfWay_; }

  // Puts the ball at the spawn point and aims the rise and the drop for `hoop`.
  void PrepareThrow(const BasketHoopController& hoop);
  // Something entered the throw trigger: the rise starts unless one runs.
  void StartRise();
  // Stops the ball (kinematic on and off) and places it at `position`.
  void SetBallDepth(engine::Vector3 position);
  // Switches gravity on the ball.
  void SetGravity(bool on);
  // Clears the half-way flag for the next throw.
  void ResetHalfWay() { halfWay_ = false; }

  engine::Vector3 outsideBallEnd() const { return outsideBallEnd_; }  // NOLINT(readability-identifier-naming)
  // NOLINTNEXTLINE(readability-identifier-naming): the system's own name, kept verbatim.
  engine::Vector3 outsideBallStartFall() const { return outsideBallStartFall_; }

  ENGINE_COPY_FIELDS(BallOutOfBorderController, fields)
  ENGINE_DESCRIBED(BallOutOfBorderController)

 protected:
  void OnStart() override;
  // The rise moves after every frame's updates, so the ball follows the frame that moved it.
  void OnLateUpdate() override;

 private:
  // The world point above the screen marker at `depth` in front of the camera, raised one unit.
  engine::Vector3 AboveScreen(float depth) const;
  void PlaceBall(engine::Vector3 position);

  bool animationInProgress_ = false;
  bool halfWay_ = false;
  engine::Vector3 outsideBallEnd_{};
  engine::Vector3 outsideBallStartFall_{};
};

}  // namespace quor
