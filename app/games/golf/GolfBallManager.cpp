/*
 * Carries the golf ball through a stroke. OnUpdate turns the aim, refreshes the moving flag,
 * swings the power during a charge and watches for lost floor. BallHit then starts Hit, which
 * turns the stored power into a physics impulse and counts the stroke. The body, camera pivot and
 * stroke counter are looked up in OnStart, so the steps that need them depend on it having run.
 */
#include "app/games/golf/GolfBallManager.h"

#include "app/games/golf/GolfGameManager.h"
#include "app/games/golf/GolfSFXManager.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace quor {

namespace {
// A put-back waits this long without floor under the moving ball, over the whole course.
constexpr float kFallSeconds = 2;
constexpr float kStrongHitPower = 0.5f;
constexpr float kWeakHitDelay = 0.25f;
constexpr float kImpulseDelay = 0.5f;
constexpr float kSpawnRaise = 0.3f;
// A wall met slower than this sounds quietly.
constexpr float kSoftHitSpeed = 2;
}  // namespace

void GolfBallManager::OnStart() {
  body_ = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
  if (engine::Rigidbody* body = body_.Get()) {
    if (!body->IsKinematic()) body->Velocity(engine::Vector3::Zero());
  } else {
    engine::Log::Error("GolfBallManager on '{}' has no rigid body; the ball cannot be played.", Name());
  }
  lastPosition_ = GetTransform().Position();
  if (GolfMainCameraManager* camera = fields.golfCamera.Get()) pivot_ = engine::Ref<engine::Transform>(camera->Pivot());
  if (const GolfGameManager* game = GolfGameManager::Instance()) strokes_ = game->fields.golfStokesLeftController;
}

float GolfBallManager::Speed() const {
  const engine::Rigidbody* body = body_.Get();
  return body ? body->Velocity().Magnitude() : 0;
}

int GolfBallManager::Strokes() const {
  const GolfStokesLeftController* strokes = strokes_.Get();
  // Without a counter the result stays 0, so the stroke limit never blocks a shot.
  return strokes ? strokes->Strokes() : 0;
}

void GolfBallManager::Charging(bool value) {
  // Writing true again at power 0.4 is refused as well, which ends the swing and keeps 0.4 for the
  // shot.
  const bool accepted = value && throwPower_ == 0.0f && Strokes() != kMaxStrokes && Speed() == 0.0f;
  SetProperty(charging_, accepted, "Charging");
}

void GolfBallManager::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  engine::Transform* pivot = pivot_.Get();
  if (pivot && Strokes() != kMaxStrokes && rotatingDirection_ != 0) {
    // At the default speed of 50, direction 1 and a frame of 0.02 s turn the aim by 1 degree.
    const float degrees = dt * static_cast<float>(rotatingDirection_) * fields.rotationSpeed;
    pivot->Rotation(pivot->Rotation() * engine::Quaternion::AngleAxis(degrees, engine::Vector3::Up()));
  }
  IsBallMoving(Speed() > 0);
  if (charging_) {
    const float step = dt * fields.chargeSpeed;
    if (rising_) {
      ThrowPower(throwPower_ + step);
      // The direction flips only after the step, so the power can pass the limit: 0.99 plus a step
      // of 0.02 gives 1.01, and it falls from the next frame.
      if (throwPower_ >= fields.powerMaxThreshold) rising_ = false;
    } else {
      ThrowPower(throwPower_ - step);
      if (throwPower_ <= fields.powerMinThreshold) rising_ = true;
    }
  }
  if (moving_) FloorCheck();
}

void GolfBallManager::FloorCheck() {
  // The ray starts inside the ball, which it does not hit; layer 2 is left out.
  if (engine::PhysicsWorld::Get().Raycast(GetTransform().Position(), engine::Vector3::Down())) return;
  // Finding floor again does not reset the timer, so gaps add up: 1.5 s over one and 0.6 s over
  // another put the ball back.
  fallTimer_ += engine::Time::DeltaTime();
  if (fallTimer_ <= kFallSeconds) return;
  Teleport(lastPosition_);
  fallTimer_ = 0;
}

void GolfBallManager::Teleport(engine::Vector3 position) {
  engine::Rigidbody* body = body_.Get();
  if (!body) {
    GetTransform().Position(position);
    return;
  }
  body->IsKinematic(true);
  body->Position(position);
  body->IsKinematic(false);
}

void GolfBallManager::BallHit() {
  // With 5 strokes used, 5 > 5 is false and the sixth shot goes through; with 6 it is refused.
  if (Strokes() > kMaxStrokes - 1 || throwPower_ == 0.0f || Speed() != 0.0f || busyHitting_) return;
  engine::Forget(Hit());
}

engine::Task<void> GolfBallManager::Hit() {
  busyHitting_ = true;
  // The swing must stop here, or OnUpdate would keep changing throwPower_ during the wait and the
  // impulse would differ from the power given to the robot.
  Charging(false);
  const float power = throwPower_;
  if (const GolfGameManager* game = GolfGameManager::Instance())
    if (GolfRobot* robot = game->fields.robot.Get()) robot->BallHitAnimation(power);
  if (power > kStrongHitPower) {
    GolfSFXManager::Play(GolfSFXType::GolfBallStrongHit, 1);
  } else {
    // The weak sound waits in its own routine, so it does not lengthen the delay before the
    // impulse.
    StartRoutine(PlayWeakHit());
  }
  co_await engine::WaitForSeconds(kImpulseDelay);
  // The references are resolved after the wait, so no raw pointer is held across it.
  engine::Rigidbody* body = body_.Get();
  const engine::Transform* pivot = pivot_.Get();
  // Power 0.6 with the default force of 10 gives an impulse of 6.
  if (body && pivot && !moving_)
    body->AddForce(pivot->Forward() * (throwPower_ * fields.appliedForce), engine::ForceMode::Impulse);
  // The reset follows the impulse, which still reads the power, and lets Charging accept the next
  // charge.
  ThrowPower(0);
  if (GolfStokesLeftController* strokes = strokes_.Get()) {
    strokes->AddStroke();
    engine::Log::Info("Golf: stroke {} of power {:.3f}.", strokes->Strokes(), power);
  }
  busyHitting_ = false;
}

engine::Routine GolfBallManager::PlayWeakHit() {
  co_await engine::WaitForSeconds(kWeakHitDelay);
  GolfSFXManager::Play(GolfSFXType::GolfBallWeakHit, 1);
}

void GolfBallManager::SaveLastBallPosition() { lastPosition_ = GetTransform().Position(); }

void GolfBallManager::SpawnBallOnNewCourse(const engine::Transform& newCourseBallSpawnPoint) {
  // A ball coming from the hole is on another layer, so the play layer is set again.
  GetSceneObject().Layer(kPlayLayer);
  Teleport(newCourseBallSpawnPoint.Position() + engine::Vector3{0, kSpawnRaise, 0});
  if (engine::Transform* pivot = pivot_.Get()) {
    pivot->Position(GetTransform().Position());
    pivot->Rotation(newCourseBallSpawnPoint.Rotation());
  }
}

void GolfBallManager::FreezeBallInTime(bool gamePaused) {
  engine::Rigidbody* body = body_.Get();
  if (gamePaused) {
    GetSceneObject().Layer(kFrozenLayer);
    if (body) {
      // The velocity is read while the body is still dynamic, as turning it kinematic may clear
      // it. The release below mirrors this: dynamic first, then the velocity.
      savedMomentum_ = body->Velocity();
      body->IsKinematic(true);
    }
    return;
  }
  GetSceneObject().Layer(kPlayLayer);
  if (body) {
    body->IsKinematic(false);
    body->Velocity(savedMomentum_);
  }
}

void GolfBallManager::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.collider.CompareTag("golfWall")) return;
  // A wall met at speed 1.9 plays at 0.25, one met at exactly 2 plays at 1.
  const bool soft = collision.relativeVelocity.Magnitude() < kSoftHitSpeed;
  GolfSFXManager::Play(GolfSFXType::GolfBallHitObstacle, soft ? 0.25f : 1.0f);
}

void GolfBallManager::Describe(engine::PropertyTableBuilder<GolfBallManager>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  // These names match the ones the setters pass to SetProperty, so both must change together.
  table.Add("Charging", &GolfBallManager::Charging);
  table.Add("ThrowPower", &GolfBallManager::ThrowPower);
  table.Add("IsBallMoving", &GolfBallManager::IsBallMoving);
  table.Add("BallInHole", &GolfBallManager::BallInHole);
}

}  // namespace quor
