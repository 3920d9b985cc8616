#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/games/golf/GolfMainCameraManager.h"
#include "app/games/golf/GolfStokesLeftController.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsHandlers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Ref.h"

namespace quor {

// The golf ball: its rigid body, the power that swings between two limits while the shot control
// is held, the shot along the camera pivot's forward axis, the return of a ball that left the course
// and the freeze while a popup holds the game. The ball plays on layer 7, sits on layer 2 (which ray
// casts ignore) while frozen and on layer 0 once it is in the hole.
class GolfBallManager : public Lumard::Binding::BindableComponentBase, public engine::ICollisionEnterHandler {
 public:
  static constexpr int kPlayLayer = 7;
  static constexpr int kFrozenLayer = 2;
  static constexpr int kHoleLayer = 0;
  static constexpr int kMaxStrokes = 6;

  struct Fields {
    engine::Ref<GolfMainCameraManager> golfCamera;
    float powerMaxThreshold = 1;  // upper turning point of the charge
    float powerMinThreshold = 0;  // lower turning point of the charge
    float chargeSpeed = 1;        // power change per second
    float appliedForce = 10;      // impulse per unit of power
    float rotationSpeed = 50;     // aim turning speed, degrees per second
  };
  Fields fields;

  // Whether the power swings. Writing true takes effect only while the power is exactly 0, fewer
  // than six strokes are used and the ball stands exactly still; any refused or false value stops
  // the charge.
  bool Charging() const { return charging_; }
  void Charging(bool value);
  // The power of the next shot.
  float ThrowPower() const { return throwPower_; }
  void ThrowPower(float value) { SetProperty(throwPower_, value, "ThrowPower"); }
  // Whether the ball's speed is above 0 (updated every frame).
  bool IsBallMoving() const { return moving_; }
  void IsBallMoving(bool value) { SetProperty(moving_, value, "IsBallMoving"); }
  // Whether the ball is in the hole (set by the hole trigger and the end of a course).
  bool BallInHole() const { return inHole_; }
  void BallInHole(bool value) { SetProperty(inHole_, value, "BallInHole"); }
  // The aim's turning direction from the aim controls: 0 stops it, the sign gives the direction.
  int RotatingDirection() const { return rotatingDirection_; }
  void RotatingDirection(int value) { rotatingDirection_ = value; }
  // Whether a shot is under way, from BallHit until the stroke is counted.
  bool busyHitting() const { return busyHitting_; }  // NOLINT(readability-identifier-naming)

  // The shot: with fewer than six strokes used, a power other than 0, the ball exactly still and no
  // shot under way, the avatar swings, the hit sounds, and 0.5 s later the ball gets an impulse of
  // the aim times the power times appliedForce; the power is reset and the stroke counted.
  void BallHit();
  // Where a ball that leaves the course is put back: the ball's position now.
  void SaveLastBallPosition();
  // Puts the ball 0.3 above the spawn point, in play, at rest, with the aim along the spawn point's
  // heading. The put-back position is not changed (the shot control saves it).
  void SpawnBallOnNewCourse(const engine::Transform& newCourseBallSpawnPoint);
  // True: the ball stops where it is, keeping its velocity, out of ray casts; false: it goes on with
  // the kept velocity.
  void FreezeBallInTime(bool gamePaused);

  // The ball's speed now (exactly 0 at rest).
  float Speed() const;
  // The camera pivot: the shot and the aim point along its forward axis.
  engine::Transform* CameraPivot() const { return pivot_.Get(); }
  engine::Vector3 LastPosition() const { return lastPosition_; }
  // Seconds without floor under the moving ball since the last put-back.
  float FallTimer() const { return fallTimer_; }

  void OnCollisionEnter(const engine::Collision& collision) override;

  ENGINE_COPY_FIELDS(GolfBallManager, fields)
  ENGINE_DESCRIBED(GolfBallManager)

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  engine::Task<void> Hit();
  engine::Routine PlayWeakHit();
  // Follows the floor under a moving ball, and puts the ball back after 2 s without any.
  void FloorCheck();
  // Moves the ball to `position` at rest, through a kinematic step, so no velocity survives it.
  void Teleport(engine::Vector3 position);
  int Strokes() const;

  engine::Ref<engine::Rigidbody> body_;
  engine::Ref<engine::Transform> pivot_;
  engine::Ref<GolfStokesLeftController> strokes_;
  bool charging_ = false;
  float throwPower_ = 0;
  bool moving_ = false;
  bool inHole_ = false;
  // The swing starts falling, so with a minimum of 0 a first charge dips one step below 0; the flag
  // keeps its value from one charge to the next.
  bool rising_ = false;
  int rotatingDirection_ = 0;
  bool busyHitting_ = false;
  float fallTimer_ = 0;
  engine::Vector3 lastPosition_;
  engine::Vector3 savedMomentum_;
};

}  // namespace quor
