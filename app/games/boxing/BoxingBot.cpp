/*
 * Drives the bot fighter through two routines that hand over to each other. PlayingRoutine throws
 * combos through the base class's Hit gate, and each combo arms a counter that GotStunned runs
 * down. At zero the playing routine is stopped and StunRoutine takes over, which starts play again
 * when it ends. Difficulty levels are copied into the fields the hits read, so a new level acts on
 * the next hit.
 */
#include "app/games/boxing/BoxingBot.h"

#include <algorithm>

#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/BoxingPlayer.h"
#include "app/games/boxing/PausableWait.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"

namespace Morvane::Quor::Boxing {

namespace {
// Clip 11 of the match's clip table is the time base of every bot hit.
constexpr size_t kBotHitClip = 11;
}  // namespace

void BoxingBot::OnStart() {
  EntityHealth(fields.startingHealthValue);
  ResetDifficulty();
  ChangeSkin();
}

void BoxingBot::ApplyLevel(const BoxingBotDifficulty& level) {
  fields.startingHealthValue = level.HealthValue;
  fields.normalHitDamage = level.NormalHitDamage;
  fields.normalHitSpeed = level.NormalHitSpeed;
  fields.normalHitRecoveryDelay = std::max(0.0f, level.NormalHitRecoveryDelay);
  fields.parrySpeed = level.ParrySpeed;
}

void BoxingBot::ResetDifficulty() {
  level_ = 0;
  if (botFields.difficultyList.empty()) {
    engine::Log::Error("BoxingBot on '{}' has no difficulty levels; it keeps its scene values.", Name());
    return;
  }
  CurrentDifficulty(botFields.difficultyList.front());
  ApplyLevel(*currentDifficulty_);
}

void BoxingBot::IncrementDifficulty() {
  // The cast comes before the subtraction, so an empty list gives -1 and takes the endless branch
  // instead of wrapping to a huge unsigned number.
  const int last = static_cast<int>(botFields.difficultyList.size()) - 1;
  if (level_ < last) {
    ++level_;
    CurrentDifficulty(botFields.difficultyList[static_cast<size_t>(level_)]);
    ApplyLevel(*currentDifficulty_);
  } else {
    // Past the last level the ladder goes on: each knock-out makes the bot faster again.
    const float step = botFields.speedInfiniteScaleValue;
    // With a step of 0.1, speed 1 becomes 1.1 and a recovery of 0.5 becomes 0.45, never below 0.
    // Only the fields change, not the shared level, so ResetDifficulty undoes the growth.
    fields.normalHitSpeed += step;
    fields.normalHitRecoveryDelay = std::max(0.0f, fields.normalHitRecoveryDelay - 0.5f * step);
  }
  ResetValues();
}

void BoxingBot::ChangeSkin() {
  const int count = static_cast<int>(botFields.skins.size());
  if (count == 0) return;
  const int chosen = engine::Random::Range(0, count);
  for (int i = 0; i < count; ++i)
    if (engine::SceneObject* skin = botFields.skins[static_cast<size_t>(i)].Get()) skin->SetActive(i == chosen);
  // With fewer animators than skins, a skin without its own keeps the previous animator.
  if (static_cast<size_t>(chosen) < botFields.animators.size())
    fields.animator = botFields.animators[static_cast<size_t>(chosen)];
}

engine::Routine BoxingBot::SetStartingPose(float seconds) {
  if (inAction_) co_return;
  inAction_ = true;
  // A parry speed of 4 gives a wait of 0.25 s. In-action is held meanwhile, so hits and parries
  // are refused.
  co_await PausableWait::Wait(seconds > 0 ? seconds : 1.0f / fields.parrySpeed);
  inAction_ = false;
  // Written directly, not through SetCurrentStatus, so the guard also rises during a match
  // transition.
  EntityStatus(BoxingEntityStatus::BothParry);
}

void BoxingBot::StartPlaying() {
  if (playingRoutine_.IsRunning()) return;
  // A stopped or dropped hit never reaches the line that clears this flag, and every new hit would
  // be refused.
  inAction_ = false;
  playingRoutine_ = StartRoutine(PlayingRoutine());
}

void BoxingBot::StopPlaying() {
  if (!playingRoutine_.IsRunning()) return;
  StopRoutine(playingRoutine_);
  // The hit the routine was running goes with it.
  StopRoutine(actionRoutine_);
  playingRoutine_ = {};
}

engine::Routine BoxingBot::PlayingRoutine() {
  const auto delay = [this](bool choice) {
    const BoxingBotDifficulty& d = *currentDifficulty_;
    return choice ? engine::Random::Range(d.MinChoiceDelay, d.MaxChoiceDelay)
                  : engine::Random::Range(d.RandomizeConsecutiveHitsMinDelay, d.RandomizeConsecutiveHitsMaxDelay);
  };
  co_await PausableWait::Wait(delay(true));
  for (;;) {
    // The level read once per combo: a knock-out stops this routine before the level changes.
    const std::shared_ptr<const BoxingBotDifficulty> level = currentDifficulty_;
    // The upper end is excluded, hence the + 1: limits 2 and 4 draw from 2, 3 and 4.
    const int hits = engine::Random::Range(level->MinConsecutiveHits, level->MaxConsecutiveHits + 1);
    hitsLeftToParry_ = hits;
    bool right = level->DoubleHanded ? engine::Random::Range(0, 2) == 1 : false;
    for (int i = 0; i < hits; ++i) {
      // The combo follows each hit to its end; a refused hit is skipped and its delay still follows.
      const bool busy = inAction_;
      // Hit only starts the action and returns, so the wait for the swing is the next line. The
      // flag is read beforehand because a successful Hit sets it.
      co_await Hit(right);
      if (!busy && actionRoutine_.IsRunning()) co_await actionRoutine_;
      if (level->DoubleHanded && level->RandomizeHitsDirection) right = engine::Random::Range(0, 2) == 1;
      co_await PausableWait::Wait(delay(false));
    }
    if (!stunned_) EntityStatus(BoxingEntityStatus::BothParry);
    co_await PausableWait::Wait(delay(true));
  }
}

engine::Routine BoxingBot::HitAction(bool right) {
  // The waits of 0.45, 0.2 and 0.35 add up to t. A 1 s clip at speed 2 gives t = 0.5: sound at
  // 0.225 s, contact at 0.325 s, end at 0.5 s.
  const float t = ClipLength(kBotHitClip) / fields.normalHitSpeed;
  co_await PausableWait::Wait(1.0f / (fields.parrySpeed * 2));
  co_await engine::WaitForEndOfFrame();
  const BoxingGameManager* match = BoxingGameManager::Instance();
  const BoxingPlayer* user = match ? match->HumanPlayer() : nullptr;
  if (user && user->InSuperHit) co_return;  // stays in action until it plays again
  SetCurrentStatus(right ? BoxingEntityStatus::RightHit : BoxingEntityStatus::LeftHit);
  co_await PausableWait::Wait(0.45f * t);
  PlaySound(6, fields.normalHitSpeed);
  co_await PausableWait::Wait(0.2f * t);
  if (BoxingGameManager* m = BoxingGameManager::Instance()) m->CheckHit(*this, fields.normalHitDamage, right);
  co_await PausableWait::Wait(0.35f * t);
  // After a stun the Stunned status must stand, and StunRoutine clears in-action itself.
  if (stunned_) co_return;
  SetCurrentStatus(BoxingEntityStatus::None);
  // Still in action here, so the recovery delay holds back the next hit.
  co_await PausableWait::Wait(fields.normalHitRecoveryDelay);
  inAction_ = false;
}

void BoxingBot::GotStunned() {
  // Ignores calls before the first combo and after the stun. For a combo of three, the third call
  // stuns.
  if (hitsLeftToParry_ <= 0) return;
  if (--hitsLeftToParry_ == 0) {
    // Stopped first so the combo cannot throw another hit during the stun; StunRoutine is started
    // on its own and is not affected.
    StopPlaying();
    StartRoutine(StunRoutine());
  }
}

engine::Routine BoxingBot::StunRoutine() {
  stunned_ = true;
  PlaySound(2, 1);
  if (engine::Animator* animator = fields.animator.Get()) animator->SetBool("Stunned", true);
  SetCurrentStatus(BoxingEntityStatus::Stunned);
  co_await PausableWait::Wait(botFields.stunnedDuration);
  inAction_ = false;
  if (engine::Animator* animator = fields.animator.Get()) animator->SetBool("Stunned", false);
  stunned_ = false;
  // During a transition the bot neither raises its guard nor resumes play here.
  if (MatchTransitioning()) co_return;
  // Lets a running hit reaction finish before the guard animation replaces it; without an animator
  // the wait ends at once.
  co_await engine::WaitWhile([this] {
    const engine::Animator* animator = fields.animator.Get();
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName("hit_boxe");
  });
  SetCurrentStatus(BoxingEntityStatus::BothParry);
  StartPlaying();
}

void BoxingBot::Describe(engine::PropertyTableBuilder<BoxingBot>& table) {
  table.Base<BoxingEntity>();
  table.Add("CurrentDifficulty", &BoxingBot::CurrentDifficulty);
}

}  // namespace Morvane::Quor::Boxing
