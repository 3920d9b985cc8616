/*
 * Runs a throw from release to verdict. ThrowBall checks that a throw is allowed, and Throw marks
 * it as under way and aims the ball; the ball's BallFalling event then starts GetThrowResult,
 * which judges, drops the ball, waits, and changes the score or the lives. A basket narrows the
 * power window and brings a new hoop, while the last miss goes through EndGame. The BallThrown
 * flag spans all of this and keeps a second throw out.
 */
#include "app/games/basket/BasketGameManager.h"

#include <vector>

#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/games/basket/BasketManager.h"
#include "app/games/basket/BasketSFXManager.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {

namespace {
constexpr const char* kBestScoreKey = "bestScoreBasket";
// A power window narrowed to this half-width or less is kept at its last width.
constexpr float kNarrowestOffset = 0.02f;
constexpr float kResultWaitSeconds = 3;
}  // namespace

std::string BasketGameManager::BestScoreKey() { return ProfileManager::ProfileScopedKey(kBestScoreKey); }

BallStatus BasketGameManager::Judge(float position, float hoop, float power, float yTarget, float xOffset,
                                    float yOffset) {
  // With a hoop at 0.5 and an xOffset of 0.2, a position of 0.6 is inside 0.3 to 0.7; with a
  // target of 0.6 and a yOffset of 0.1, a power of 0.65 is inside 0.5 to 0.7, so that throw is in.
  const bool placed = hoop - xOffset < position && position < hoop + xOffset;
  const bool powered = yTarget - yOffset < power && power < yTarget + yOffset;
  return placed && powered ? BallStatus::IN_BASKET : BallStatus::OUT_BASKET;
}

engine::Vector3 BasketGameManager::ScreenMarkerToWorld(const engine::SceneObject& marker) const {
  const engine::Camera* camera = fields.basketCamera.Get();
  if (!camera) return {};
  return camera->ScreenToWorldPoint(marker.GetTransform().Position() - camera->GetTransform().Position());
}

void BasketGameManager::OnStart() {
  // The connection is held in a member, so it ends with this object or when EndGame clears it.
  if (BallOutOfBorderController* ball = fields.ballAnimation.Get())
    resultStep_ = ball->BallFalling.Connect([this] { engine::Forget(GetThrowResult()); });
  if (!fields.basketCamera || !fields.pointA || !fields.pointB || !fields.player || !fields.ballAnimation ||
      !fields.lifeController || !fields.hoop) {
    engine::Log::Error(
        "BasketGameManager: the camera, a court marker, the player, the ball, the lives or the hoop "
        "template is missing; the game cannot be played.");
    return;
  }
  // The court ends, the width and the window must be set before SpawnNewHoop, which draws the
  // hoop's x and its target power from them.
  worldPointA_ = ScreenMarkerToWorld(*fields.pointA);
  worldPointB_ = ScreenMarkerToWorld(*fields.pointB);
  fields.player->SetCourt(worldPointA_, worldPointB_);
  spawnWidth_ = worldPointB_.x - worldPointA_.x;
  yOffset_ = yDefaultOffset_ = fields.yBasketOffset;
  // A twentieth of the position window, not of the power window: the power window narrows by it.
  reduction_ = fields.xBasketOffset / 20;
  SpawnNewHoop();
}

float BasketGameManager::CourtFraction(float x) const {
  // With end A at x -4 and end B at 4, the width is 8 and x 2 gives 6 / 8 = 0.75. A court without
  // width gives 0 instead of a division by zero.
  return spawnWidth_ != 0 ? (x - worldPointA_.x) / spawnWidth_ : 0;
}

int BasketGameManager::LivesLeft() const {
  const BasketLifeController* lives = fields.lifeController.Get();
  return lives ? lives->LifeLeft() : 0;
}

void BasketGameManager::SpawnNewHoop() {
  if (BasketHoopController* old = activeHoop_.Get()) engine::Destroy(old->GetSceneObject());
  // Cleared before anything can fail, so without a usable template there is no active hoop and
  // ThrowBall refuses.
  activeHoop_ = {};
  if (!fields.hoop) return;
  engine::SceneObject* area = fields.spawnArea.Get();
  engine::SceneObject& made = engine::Instantiate(fields.hoop, area ? &area->GetTransform() : nullptr);
  BasketHoopController* hoop = made.GetComponent<BasketHoopController>();
  if (!hoop) {
    engine::Log::Error("BasketGameManager: the hoop template has no BasketHoopController.");
    engine::Destroy(made);
    return;
  }
  // The upper limit is lowered by the half-width so that the window's top stays within
  // maxThrowRange: 0.98 - 0.1 allows targets up to 0.88, and a half-width of 0.05 allows 0.93.
  hoop->fields.yTarget = engine::Random::Range(hoop->fields.minThrowRange, hoop->fields.maxThrowRange - yOffset_);
  const float x = engine::Random::Range(worldPointA_.x, worldPointB_.x);
  // Whole numbers are drawn and halved, so the depth moves in half units: 20 gives 10 and 21 gives
  // 10.5.
  const float z = static_cast<float>(engine::Random::Range(20, 28)) * 0.5f;
  made.GetTransform().Position({x, 0, z});
  made.GetTransform().Rotation(engine::Quaternion::Euler({0, 180, 0}));
  activeHoop_ = engine::Ref<BasketHoopController>(hoop);
  engine::Log::Info("Basket: a new hoop at {:.3f} of the court asks for a power of {:.3f}.", CourtFraction(x),
                    hoop->fields.yTarget);
  // The band gets the same target and half-width that Judge will use, so it has to be set up after
  // the target is drawn.
  if (BasketThrowRangeController* band = fields.validThrowPowerRange.Get()) band->SetUp(hoop->fields.yTarget, yOffset_);
}

void BasketGameManager::ThrowBall() {
  BasketPlayerManager* player = fields.player.Get();
  // Throw uses the player and the active hoop without checking them again, so both are required
  // here.
  if (ballThrown_ || LivesLeft() <= 0 || !player || !player->Charging() || !activeHoop_) return;
  engine::Forget(Throw());
}

engine::Task<void> BasketGameManager::Throw() {
  fields.player->Charging(false);
  // Stays true until the end of GetThrowResult; meanwhile the shell refuses its leave and pause
  // popups.
  BallThrown(true);
  if (BallOutOfBorderController* ball = fields.ballAnimation.Get()) ball->PrepareThrow(*activeHoop_);
  if (BasketRobot* robot = fields.robotAnimationController.Get()) robot->ThrowBallAnimation();
  StartRoutine(PlayThrowAudio());
  co_await engine::WaitForSeconds(0.5f);
}

engine::Routine BasketGameManager::PlayThrowAudio() {
  co_await engine::WaitForSeconds(0.25f);
  BasketSFXManager::Play(BasketSFXType::FastSwingThrow);
}

engine::Task<void> BasketGameManager::GetThrowResult() {
  BasketPlayerManager* player = fields.player.Get();
  BallOutOfBorderController* ball = fields.ballAnimation.Get();
  BasketHoopController* hoop = activeHoop_.Get();
  if (!player || !ball || !hoop) co_return;
  // The place and the power are read at the top of the rise, not at the release, so both must hold
  // their values until now; the power is zeroed only after the wait below.
  const float position = player->normalizedPlayerPosition();
  const float power = player->ThrowPower();
  const float target = hoop->fields.yTarget;
  Basket(
      Judge(position, CourtFraction(hoop->GetTransform().Position().x), power, target, fields.xBasketOffset, yOffset_));
  engine::Log::Info("Basket: a throw of power {:.3f} from {:.3f} of the court is {}.", power, position,
                    basket_ == BallStatus::IN_BASKET ? "in" : "out");

  const engine::Transform* ringTransform = hoop->Ring();
  const engine::Vector3 ring = ringTransform ? ringTransform->Position() : hoop->GetTransform().Position();
  // Only the height of the prepared point is used; x and z depend on the verdict.
  const float fallY = ball->outsideBallStartFall().y;
  if (basket_ == BallStatus::IN_BASKET) {
    ball->SetBallDepth({ring.x, fallY, ring.z});
  } else {
    const float spawnX =
        ball->fields.ballSpawnPoint ? ball->fields.ballSpawnPoint->GetTransform().Position().x : ring.x;
    // A miss falls at the spawn point's x, 3 units from the ring in z. With a target of 0.6 and a
    // ring at z 12, a power of 0.8 drops it at 15 and a power of 0.4 at 9; a throw that missed
    // only by its place follows the same rule.
    ball->SetBallDepth({spawnX, fallY, target < power ? ring.z + 3 : ring.z - 3});
  }
  // On only once the ball is in place, and off again below, so that the next rise is not pulled
  // down.
  ball->SetGravity(true);

  // The parts are looked up again after each wait: the scene may have changed meanwhile.
  co_await engine::WaitForSeconds(kResultWaitSeconds);
  if (BasketPlayerManager* p = fields.player.Get()) p->ThrowPower(0);
  bool gameOver = false;
  if (basket_ == BallStatus::IN_BASKET) {
    Score(score_ + 1);
    // Narrowed before the new hoop is made, because its target range and its band use the new
    // half-width: 0.1 becomes 0.09, then 0.08.
    if (yOffset_ - reduction_ > kNarrowestOffset) yOffset_ -= reduction_;
    SpawnNewHoop();
  } else if (BasketLifeController* lives = fields.lifeController.Get()) {
    lives->LifeLeft(lives->LifeLeft() - 1);
    gameOver = lives->LifeLeft() <= 0;
  }
  engine::Log::Info("Basket: score {}, {} lives left.", score_, LivesLeft());
  // Awaited with BallThrown still true, so no throw can start behind the results popup.
  if (gameOver) co_await EndGame();
  Basket(BallStatus::NONE);
  // No wait may come between these steps: a late update that saw the half-way flag cleared and the
  // animation flag still set would send the ball up again.
  if (BallOutOfBorderController* b = fields.ballAnimation.Get()) {
    b->SetGravity(false);
    b->ResetHalfWay();
  }
  BallThrown(false);
  if (BallOutOfBorderController* b = fields.ballAnimation.Get()) b->AnimationInProgress(false);
}

engine::Task<void> BasketGameManager::EndGame() {
  platform::IPreferenceStore* prefs = AppFiles::FindPreferences();
  int best = prefs ? prefs->GetInt(BestScoreKey(), 0) : 0;
  // Only a higher score is stored. Without a preference store the best counts as 0, so any score
  // above 0 becomes the best shown.
  if (best < score_) {
    AchievementStringsFactory::SaveStringOverride({"Basket", "BestScore"}, static_cast<std::uint32_t>(score_));
    if (prefs) prefs->SetInt(BestScoreKey(), score_);
    best = score_;
  }
  BasketManager* shell = fields.basketManager.Get();
  // Without a shell there is no one to ask, and the game is not restarted.
  const bool again = shell && co_await shell->ShowBasketGameResultsPopup(best, score_);
  if (again) {
    ResetBasketGame();
    co_return;
  }
  // From here the top of a rise no longer starts a judgement while the shell waits to leave.
  resultStep_ = {};
  if (BasketManager* s = fields.basketManager.Get()) s->GoHome();
}

void BasketGameManager::ResetBasketGame() {
  if (BasketLifeController* lives = fields.lifeController.Get()) lives->LifeLeft(3);
  // Restored before SpawnNewHoop, which sizes the target range and the band from it.
  yOffset_ = yDefaultOffset_;
  Score(0);
  SpawnNewHoop();
}

void BasketGameManager::Describe(engine::PropertyTableBuilder<BasketGameManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<BasketGameManager>>();
  table.Add("BallThrown", &BasketGameManager::BallThrown);
  table.Add("Basket", &BasketGameManager::Basket);
  table.Add("Score", &BasketGameManager::Score);
}

}  // namespace quor
