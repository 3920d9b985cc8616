#pragma once

#include <string>
#include <vector>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/games/boxing/BoxingEntityStatus.h"
#include "engine/animation/Animator.h"
#include "engine/async/Routine.h"
#include "engine/scene/Ref.h"

namespace Morvane::Quor::Boxing {

class BoxingGameManager;

// What both boxing fighters share: health, status with its animation, the timed hit and parry
// actions and damage. A fighter runs one action at a time (the in-action flag guards them), and
// every timed step waits with PausableWait, so a paused match holds it.
class BoxingEntity : public Lumard::Binding::BindableComponentBase {
 public:
  struct Fields {
    engine::Ref<engine::Animator> animator;
    float startingHealthValue = 100;
    float normalHitDamage = 10;
    float superHitDamage = 40;
    float normalHitSpeed = 1;  // per second: a normal hit lasts 1 / this
    float superHitSpeed = 1;   // per second; on the defender also the pitch of the super-hit impact
    float parrySpeed = 4;      // per second: rate of guard moves
    float parryDuration = 0.5f;
    float normalHitRecoveryDelay = 0.1f;
    float superHitRecoveryDelay = 0.2f;
    float parryRecoveryDelay = 0.2f;
    float damageReduction = 0.5f;  // share of a parried hit's damage taken away
    bool bot = false;              // selects the bot's hit animations
  };
  Fields fields;

  BoxingEntityStatus EntityStatus() const { return status_; }
  // Sets the status and starts the new status's animation, given the old status.
  void EntityStatus(BoxingEntityStatus value);
  float EntityHealth() const { return health_; }
  // Sets the health and the health share that the gauges show.
  void EntityHealth(float value);
  float PercentageEntityHealth() const { return percentage_; }
  void PercentageEntityHealth(float value) { SetProperty(percentage_, value, "PercentageEntityHealth"); }
  bool CanSuperHit() const { return canSuperHit_; }
  // Sets the flag; clearing it also runs OnSuperHitCleared.
  void CanSuperHit(bool value);
  bool KnockedOut() const { return knockedOut_; }
  void KnockedOut(bool value) { SetProperty(knockedOut_, value, "KnockedOut"); }
  // The animator speed last set, which a resume after a pause gives back.
  float AnimatorSpeed() const { return animatorSpeed_; }
  void AnimatorSpeed(float value);
  bool InAction() const { return inAction_; }

  // Controls: a normal hit on one side, a one-sided parry, the two-handed guard.
  void StartHit(bool right);
  void Parry(bool right);
  void BothParry();
  // Scene wiring: status None with the super hit not ready; the in-action flag.
  void ResetStatus();
  void SetInAction(bool status) { inAction_ = status; }

  // Used by the match: stops the running action and parry animation, clears in-action, status None
  // (made even while transitioning).
  void StopCurrentAction();
  // Takes health away; at 0 or below the fighter is knocked out.
  void TakeDamage(float amount);
  // Timed damage of a super hit: knocked out at once when the total would finish the fighter, the
  // impact sound, then each part after its delay.
  engine::Routine TakeDamage(std::vector<float> damagesList, std::vector<float> delayList, float totalDamage);
  void HealEntityToFull();
  // Full health, status None, super hit not ready, not in action.
  void ResetValues();
  // Plays a state at animator speed 1: "None" as it stands, any other name from its beginning.
  void SetAnimation(const std::string& name);
  // Stops the animator (speed 0) and gives it back its remembered speed.
  void StopAnimation();
  void SetLastAnimatorSpeed();

  ENGINE_COPY_FIELDS(BoxingEntity, fields)
  ENGINE_DESCRIBED(BoxingEntity)

 protected:
  // Start-up: full health.
  void OnStart() override;
  // The shared hit (the bot's): when the match plays, nothing transitions and no action runs, the
  // hit action starts as the running action.
  virtual engine::Routine Hit(bool right);
  // The user's normal hit: status, swing sound, contact, recovery.
  virtual engine::Routine HitAction(bool right);
  // Clearing CanSuperHit; the user's fighter drops a super-hit choice here.
  virtual void OnSuperHitCleared() {}

  // A status change that is dropped while the match is transitioning.
  void SetCurrentStatus(BoxingEntityStatus status);
  // Marks in action and starts `action` as the running action routine.
  void BeginAction(engine::Routine action);
  // Whether the scene plays and the match is not paused; and whether it transitions.
  static bool MatchPlaying();
  static bool MatchTransitioning();
  // The length of clip `index` of the match's clip table (0 without a match manager).
  static float ClipLength(size_t index);
  static void PlaySound(int index, float pitch);

  engine::RoutineHandle actionRoutine_;
  engine::RoutineHandle parryAnimationRoutine_;
  bool inAction_ = false;

 private:
  engine::Routine ParryAction(bool right);
  engine::Routine BothParryAction();
  // The animation of a new status, given the old one.
  void StartStatusAnimation(BoxingEntityStatus oldStatus, BoxingEntityStatus newStatus);
  engine::Routine ParrySequence(std::string first, float firstLength, std::string second, float secondLength);
  engine::Routine BotHitSequence(BoxingEntityStatus oldStatus, std::string name, int variant, float firstLength,
                                 float secondLength);
  void PlayState(const std::string& state, float speed);

  BoxingEntityStatus status_ = BoxingEntityStatus::None;
  float health_ = 0;
  float percentage_ = 0;
  bool canSuperHit_ = false;
  bool knockedOut_ = false;
  float animatorSpeed_ = 1;
};

}  // namespace Morvane::Quor::Boxing
