/*
 * Holds a boxer's status, health and super-hit permission, and lets one action run at a time. Hit,
 * Parry and BothParry pass the same gate: match playing, no transition, not in action. BeginAction
 * then stores the routine, which steps the status, waits in pausable time and clears in-action at
 * its end. Each status write also starts the matching animation, partly in separate routines, so
 * action timing and clip speeds are derived from the same fields and must change together.
 */
#include "app/games/boxing/BoxingEntity.h"

#include <utility>

#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/BoxingSceneManager.h"
#include "app/games/boxing/BoxingSoundEffectsManager.h"
#include "app/games/boxing/PausableWait.h"
#include "engine/math/Random.h"

namespace Morvane::Quor::Boxing {

namespace {

// Clip numbers of the match's clip table that the status animations use.
constexpr size_t kLeftHit1 = 0, kLeftHit2 = 1, kRightHit1 = 2, kRightHit2 = 3, kSuperHit = 4;
constexpr size_t kParryDX1 = 7, kParryDX2 = 8, kParrySX1 = 9, kParrySX2 = 10;
constexpr size_t kEnemyLeftHit1 = 11, kEnemyLeftHit2 = 12, kEnemyRightHit1 = 13, kEnemyRightHit2 = 14;
constexpr size_t kParry1 = 15, kParry2 = 16;

}  // namespace

void BoxingEntity::EntityStatus(BoxingEntityStatus value) {
  // Kept for the bot's hit animation, which first lowers the guard if it was up. The animation
  // starts on every write, even of an unchanged status.
  const BoxingEntityStatus old = status_;
  SetProperty(status_, value, "EntityStatus");
  StartStatusAnimation(old, value);
}

void BoxingEntity::EntityHealth(float value) {
  SetProperty(health_, value, "EntityHealth");
  // Health 30 of a starting 120 gives 0.25. The starting value must not be 0, and the share is not
  // clamped, so negative health gives a negative share.
  PercentageEntityHealth(value / fields.startingHealthValue);
}

void BoxingEntity::CanSuperHit(bool value) {
  SetProperty(canSuperHit_, value, "CanSuperHit");
  // Runs on each write of false, even when the flag was already false, so both resets trigger it.
  if (!value) OnSuperHitCleared();
}

void BoxingEntity::AnimatorSpeed(float value) {
  // Remembered so that SetLastAnimatorSpeed can resume after StopAnimation, which sets the
  // animator to 0 without touching this value.
  animatorSpeed_ = value;
  if (engine::Animator* animator = fields.animator.Get()) animator->speed(value);
}

bool BoxingEntity::MatchPlaying() {
  const BoxingSceneManager* scene = BoxingSceneManager::Instance();
  const BoxingGameManager* match = BoxingGameManager::Instance();
  // A missing scene or match manager counts as not playing, so no action starts.
  return scene && match && scene->CurrentBoxingSceneStatus() == BoxingSceneStatus::Playing && !match->GamePaused();
}

bool BoxingEntity::MatchTransitioning() {
  const BoxingGameManager* match = BoxingGameManager::Instance();
  return match && match->Transitioning();
}

float BoxingEntity::ClipLength(size_t index) {
  const BoxingGameManager* match = BoxingGameManager::Instance();
  return match ? match->ClipLength(index) : 0.0f;
}

void BoxingEntity::PlaySound(int index, float pitch) {
  // The leading :: is needed: inside this namespace a plain Quor would find Morvane::Quor first.
  if (auto* sounds = ::Quor::Games::Boxing::BoxingSoundEffectsManager::Instance()) sounds->PlayClip(index, pitch);
}

void BoxingEntity::SetCurrentStatus(BoxingEntityStatus status) {
  // Keeps the late steps of a running action from overwriting the status during a transition.
  // Resets and StopCurrentAction call EntityStatus directly and are not held back.
  if (MatchTransitioning()) return;
  EntityStatus(status);
}

void BoxingEntity::BeginAction(engine::Routine action) {
  // Set before the start: if the routine finished inside StartRoutine it would clear the flag, and
  // setting it afterwards would block all later actions.
  inAction_ = true;
  // The stored action is always the one that started: a refused tap leaves it alone, so stopping
  // the action later ends the action that runs.
  actionRoutine_ = StartRoutine(std::move(action));
}

void BoxingEntity::OnStart() { EntityHealth(fields.startingHealthValue); }

void BoxingEntity::StartHit(bool right) { StartRoutine(Hit(right)); }

engine::Routine BoxingEntity::Hit(bool right) {
  // HitAction is virtual, so a bot runs its own version behind the same gate. This routine ends at
  // once and does not wait for the hit.
  if (MatchPlaying() && !MatchTransitioning() && !inAction_) BeginAction(HitAction(right));
  co_return;
}

engine::Routine BoxingEntity::HitAction(bool right) {
  // Read once, so a speed change during the hit cannot split its timing. At speed 2 contact comes
  // after 0.1 s and the swing ends at 0.5 s.
  const float speed = fields.normalHitSpeed;
  SetCurrentStatus(right ? BoxingEntityStatus::RightHit : BoxingEntityStatus::LeftHit);
  PlaySound(6, speed);
  co_await PausableWait::Wait(0.2f / speed);
  if (BoxingGameManager* match = BoxingGameManager::Instance()) match->CheckHit(*this, fields.normalHitDamage, right);
  co_await PausableWait::Wait(0.8f / speed);
  SetCurrentStatus(BoxingEntityStatus::None);
  co_await PausableWait::Wait(fields.normalHitRecoveryDelay);
  inAction_ = false;
}

void BoxingEntity::Parry(bool right) {
  if (MatchPlaying() && !MatchTransitioning() && !inAction_) BeginAction(ParryAction(right));
}

void BoxingEntity::BothParry() {
  if (MatchPlaying() && !MatchTransitioning() && !inAction_) BeginAction(BothParryAction());
}

engine::Routine BoxingEntity::ParryAction(bool right) {
  // The time to raise the guard: at parry speed 4 the parry status starts 0.25 s after the input.
  co_await PausableWait::Wait(1.0f / fields.parrySpeed);
  SetCurrentStatus(right ? BoxingEntityStatus::RightParry : BoxingEntityStatus::LeftParry);
  co_await PausableWait::Wait(fields.parryDuration);
  // Recovery starts no animation of its own; the second clip of ParrySequence covers it.
  SetCurrentStatus(BoxingEntityStatus::Recovery);
  co_await PausableWait::Wait(fields.parryRecoveryDelay);
  SetCurrentStatus(BoxingEntityStatus::None);
  inAction_ = false;
}

engine::Routine BoxingEntity::BothParryAction() {
  co_await PausableWait::Wait(1.0f / fields.parrySpeed);
  SetCurrentStatus(BoxingEntityStatus::BothParry);
  co_await PausableWait::Wait(fields.parryDuration);
  // Unlike the one-sided parry, the status is already None during recovery, while in-action still
  // refuses new moves.
  SetCurrentStatus(BoxingEntityStatus::None);
  co_await PausableWait::Wait(fields.parryRecoveryDelay);
  inAction_ = false;
}

void BoxingEntity::ResetStatus() {
  EntityStatus(BoxingEntityStatus::None);
  CanSuperHit(false);
}

void BoxingEntity::StopCurrentAction() {
  StopRoutine(actionRoutine_);
  // The parry animation runs apart from the action; left alone, its second clip would later play
  // over the None pose.
  StopRoutine(parryAnimationRoutine_);
  // The stopped routine can no longer clear this itself.
  inAction_ = false;
  EntityStatus(BoxingEntityStatus::None);
}

void BoxingEntity::TakeDamage(float amount) {
  EntityHealth(health_ - amount);
  if (health_ <= 0) KnockedOut(true);
}

// The lists are taken by value because the routine outlives the call; references could dangle
// across the waits.
engine::Routine BoxingEntity::TakeDamage(std::vector<float> damagesList, std::vector<float> delayList,
                                         float totalDamage) {
  // Decided from the total before the first blow lands. With health 30 and a total of 35 the
  // knock-out is set at once, while health still falls step by step below.
  if (health_ - totalDamage <= 0) KnockedOut(true);
  PlaySound(10, fields.superHitSpeed);
  for (size_t i = 0; i < damagesList.size(); ++i) {
    // Each delay comes before its blow; blows beyond the end of the delay list land without a
    // wait.
    co_await PausableWait::Wait(i < delayList.size() ? delayList[i] : 0.0f);
    EntityHealth(health_ - damagesList[i]);
  }
}

void BoxingEntity::HealEntityToFull() { EntityHealth(fields.startingHealthValue); }

void BoxingEntity::ResetValues() {
  EntityHealth(fields.startingHealthValue);
  EntityStatus(BoxingEntityStatus::None);
  CanSuperHit(false);
  // Only the flag is cleared; StopCurrentAction is what ends a running routine.
  inAction_ = false;
}

void BoxingEntity::SetAnimation(const std::string& name) {
  AnimatorSpeed(1);
  engine::Animator* animator = fields.animator.Get();
  if (!animator) return;
  if (name == "None")
    animator->Play(name, 0);
  else
    animator->Play(name, 0, 0);
}

void BoxingEntity::StopAnimation() {
  if (engine::Animator* animator = fields.animator.Get()) animator->speed(0);
}

void BoxingEntity::SetLastAnimatorSpeed() {
  if (engine::Animator* animator = fields.animator.Get()) animator->speed(animatorSpeed_);
}

void BoxingEntity::PlayState(const std::string& state, float speed) {
  if (engine::Animator* animator = fields.animator.Get()) animator->Play(state, 0, 0);
  AnimatorSpeed(speed);
}

void BoxingEntity::StartStatusAnimation(BoxingEntityStatus oldStatus, BoxingEntityStatus newStatus) {
  // Draws 1 or 2, as the upper end is excluded. The same number must pick both the state name and
  // the clip length, or the speed would be worked out from the wrong clip.
  const int n = engine::Random::Range(1, 3);
  const std::string digit = std::to_string(n);
  switch (newStatus) {
    case BoxingEntityStatus::None:
      if (engine::Animator* animator = fields.animator.Get()) animator->Play("None", 0);
      AnimatorSpeed(1);
      break;
    case BoxingEntityStatus::LeftParry:
      // The handle is stored so StopCurrentAction can end the sequence.
      parryAnimationRoutine_ =
          StartRoutine(ParrySequence("ParryRightSX1", ClipLength(kParrySX1), "ParryRightSX2", ClipLength(kParrySX2)));
      break;
    case BoxingEntityStatus::RightParry:
      parryAnimationRoutine_ =
          StartRoutine(ParrySequence("ParryRightDX1", ClipLength(kParryDX1), "ParryRightDX2", ClipLength(kParryDX2)));
      break;
    case BoxingEntityStatus::LeftHit:
      // For a bot, the animation names carry the opposite side to the status: LeftHit plays
      // EnemyRightHit.
      if (fields.bot)
        StartRoutine(
            BotHitSequence(oldStatus, "EnemyRightHit", n, ClipLength(kEnemyRightHit1), ClipLength(kEnemyRightHit2)));
      else
        PlayState("LeftHit" + digit, ClipLength(n == 1 ? kLeftHit1 : kLeftHit2) * fields.normalHitSpeed);
      break;
    case BoxingEntityStatus::RightHit:
      if (fields.bot)
        StartRoutine(
            BotHitSequence(oldStatus, "EnemyLeftHit", n, ClipLength(kEnemyLeftHit1), ClipLength(kEnemyLeftHit2)));
      else
        PlayState("RightHit" + digit, ClipLength(n == 1 ? kRightHit1 : kRightHit2) * fields.normalHitSpeed);
      break;
    case BoxingEntityStatus::SuperHit: PlayState("SuperHit", ClipLength(kSuperHit) * fields.superHitSpeed); break;
    // The factor 2 makes the guard clip last half of 1 / parrySpeed, which is 0.125 s at speed 4.
    case BoxingEntityStatus::BothParry: PlayState("Parry1", ClipLength(kParry1) * fields.parrySpeed * 2); break;
    case BoxingEntityStatus::Stunned: PlayState("Stunned", 1); break;
    case BoxingEntityStatus::Recovery: break;
  }
}

engine::Routine BoxingEntity::ParrySequence(std::string first, float firstLength, std::string second,
                                            float secondLength) {
  PlayState(first, firstLength * fields.parrySpeed);
  co_await PausableWait::Wait(fields.parryDuration);
  // The second clip fills the recovery; with no recovery time there is nothing to fill, so it
  // plays at its own pace instead of at an infinite or negative speed.
  const float recovery = fields.parryRecoveryDelay;
  // A clip of 0.6 s with a recovery of 0.3 s plays at speed 2.
  PlayState(second, recovery > 0 ? secondLength / recovery : 1.0f);
  co_await PausableWait::Wait(recovery);
}

engine::Routine BoxingEntity::BotHitSequence(BoxingEntityStatus oldStatus, std::string name, int variant,
                                             float firstLength, float secondLength) {
  if (oldStatus == BoxingEntityStatus::BothParry) PlayState("Parry2", ClipLength(kParry2) * fields.parrySpeed * 2);
  // Equals the playing time of the Parry2 clip, so the hit animation starts as the guard is down.
  // The wait also runs when the guard was not up.
  co_await PausableWait::Wait(1.0f / (fields.parrySpeed * 2));
  PlayState(name + std::to_string(variant), (variant == 1 ? firstLength : secondLength) * fields.normalHitSpeed);
}

void BoxingEntity::Describe(engine::PropertyTableBuilder<BoxingEntity>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  // The status, health and super-hit names match the strings their setters pass to SetProperty;
  // rename both together.
  table.Add("EntityStatus", &BoxingEntity::EntityStatus);
  table.Add("EntityHealth", &BoxingEntity::EntityHealth);
  table.Add("PercentageEntityHealth", &BoxingEntity::PercentageEntityHealth);
  table.Add("CanSuperHit", &BoxingEntity::CanSuperHit);
  table.Add("KnockedOut", &BoxingEntity::KnockedOut);
}

}  // namespace Morvane::Quor::Boxing
