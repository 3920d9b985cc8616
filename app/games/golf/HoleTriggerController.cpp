/*
 * Pulls a ball that stays in the trigger towards the hole and counts the time in physics steps.
 * Once the time passes the limit, the ball is marked as holed, its layer changes, effects play and
 * the game is told that the course is complete. Leaving the trigger clears both the time and the
 * mark.
 */
#include "app/games/golf/HoleTriggerController.h"

#include "app/games/golf/GolfGameManager.h"
#include "app/games/golf/GolfSFXManager.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace quor {

namespace {
constexpr float kHoledSeconds = 1;

GolfBallManager* GameBall() {
  const GolfGameManager* game = GolfGameManager::Instance();
  return game ? game->fields.ball.Get() : nullptr;
}
}  // namespace

void HoleTriggerController::OnStart() {
  // Read once at start, so the pull keeps aiming at this point even if the hole is moved later.
  holePosition_ = GetTransform().Position();
  for (engine::Transform* child : GetTransform().Children())
    if (auto* particles = child->GetSceneObject().GetComponent<engine::ParticleSystem>()) {
      particles_ = engine::Ref<engine::ParticleSystem>(particles);
      break;
    }
}

void HoleTriggerController::OnTriggerStay(engine::Collider& other) {
  if (!other.CompareTag("golfBall")) return;
  auto* ball = other.GetSceneObject().GetComponent<GolfBallManager>();
  // A ball already holed is left alone, so the finishing steps below do not run again on the next
  // physics step.
  if (!ball || ball->BallInHole()) return;
  const float step = engine::Time::FixedDeltaTime();
  timer_ += step;
  // With a step of 0.02 s, a denominator of 1 allows 0.02 units per step and 2 allows 0.01. Zero
  // is treated like 1 to avoid the division.
  const float pull =
      fields.debugBallAttractionForceDenominator != 0 ? step / fields.debugBallAttractionForceDenominator : step;
  engine::Transform& transform = ball->GetTransform();
  const engine::Vector3 moved = engine::Vector3::MoveTowards(transform.Position(), holePosition_, pull);
  // A ball with a rigidbody is moved through it, so that the physics works from the new position.
  if (auto* body = ball->GetComponent<engine::Rigidbody>()) {
    body->Position(moved);
  } else {
    transform.Position(moved);
  }
  if (timer_ <= kHoledSeconds) return;
  // Marked before CourseCompleted is called, so code run from there already sees the ball as
  // holed.
  ball->BallInHole(true);
  ball->GetSceneObject().Layer(GolfBallManager::kHoleLayer);
  if (engine::ParticleSystem* particles = particles_.Get()) particles->Play();
  GolfSFXManager::Play(GolfSFXType::GolfBallTapIntoCup, 1);
  if (GolfGameManager* game = GolfGameManager::Instance()) game->CourseCompleted(true);
}

void HoleTriggerController::OnTriggerExit(engine::Collider* /*other*/) {
  // The stay has to be unbroken: leaving after 0.8 s starts the count from 0 again.
  timer_ = 0;
  if (GolfBallManager* ball = GameBall()) ball->BallInHole(false);
}

void HoleTriggerController::Describe(engine::PropertyTableBuilder<HoleTriggerController>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
}

}  // namespace quor
