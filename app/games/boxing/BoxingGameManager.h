#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/games/boxing/BoxingBot.h"
#include "app/games/boxing/BoxingPlayer.h"
#include "app/games/boxing/BoxingSceneStatus.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"

namespace Morvane::Quor::Boxing {

// Runs the boxing game: matches and rounds with their countdowns, the match clock, the resolution
// of every hit and parry, the user's super hit with its charge, the knock-out sequences, the score
// (knock-outs of the bot), pause and the stored best score.
//
// The game has no end by time: a clock that runs out with the user standing starts a new match with
// the same score; only the user's knock-out ends the game. `Transitioning` and `GamePaused` are the
// only coordination between the routines that run side by side (clock, charge, knock-outs, the
// fighters' actions).
//
// Three kinds of waits, kept apart on purpose: the transition delays and the 2000 ms after a time-up
// are real-time milliseconds; the countdown counts frame time and the wait before the recharge after
// a super hit is engine time, neither held by the pause; everything else waits with PausableWait.
class BoxingGameManager : public Lumard::Binding::BindableSingleton<BoxingGameManager> {
 public:
  struct Fields {
    engine::Ref<BoxingPlayer> humanPlayer;
    engine::Ref<BoxingBot> bot;
    engine::Ref<engine::SkeletonGraphic> leftSuperHitButton;
    engine::Ref<engine::SkeletonGraphic> rightSuperHitButton;
    engine::Ref<engine::SkeletonGraphic> leftSuperHitParticles;
    engine::Ref<engine::SkeletonGraphic> rightSuperHitParticles;
    float matchDurationInSeconds = 60;
    float timeGainedOnKOInSeconds = 10;
    float countdown = 3;
    int TransitionToCountdownDelayInMs = 500;
    int TransitionToPlayingDelayInMs = 500;
    int secondsForSuperHit = 8;
    // Only the clips' lengths are read; at least 17 entries.
    std::vector<engine::AnimationClip> animations;
  };
  Fields fields;

  float CurrentTimeInSeconds() const { return currentTime_; }
  void CurrentTimeInSeconds(float value) { SetProperty(currentTime_, value, "CurrentTimeInSeconds"); }
  std::uint32_t KOs() const { return kos_; }
  void KOs(std::uint32_t value) { SetProperty(kos_, value, "KOs"); }
  bool GamePaused() const { return gamePaused_; }
  void GamePaused(bool value) { SetProperty(gamePaused_, value, "GamePaused"); }
  float CurrentCountdown() const { return currentCountdown_; }
  void CurrentCountdown(float value) { SetProperty(currentCountdown_, value, "CurrentCountdown"); }
  const std::string& BestScoreText() const { return bestScoreText_; }
  void BestScoreText(const std::string& value) { SetProperty(bestScoreText_, value, "BestScoreText"); }
  const std::string& KnockoutText() const { return knockoutText_; }
  void KnockoutText(const std::string& value) { SetProperty(knockoutText_, value, "KnockoutText"); }
  bool Transitioning() const { return transitioning_; }
  void Transitioning(bool value) { SetProperty(transitioning_, value, "Transitioning"); }
  bool ActualKo() const { return actualKo_; }
  void ActualKo(bool value) { SetProperty(actualKo_, value, "ActualKo"); }

  BoxingPlayer* HumanPlayer() const { return fields.humanPlayer.Get(); }
  BoxingBot* Bot() const { return fields.bot.Get(); }
  // The length of clip `index` of the clip table; 0 for a missing clip.
  float ClipLength(size_t index) const;
  // Whether a match clock runs.
  bool MatchRunning() const { return matchClock_.IsRunning(); }

  // Scene controls: a new game (score, bot level and healths reset); pause and resume.
  void StartMatch();
  void PauseMatch();
  void UnPauseMatch();
  // Plays the named animation on both particle animations, looping exactly for "loop".
  void SetSuperHitParticlesAnimation(const std::string& name);

  // A fighter's normal hit reached its contact moment: the other fighter's status decides.
  void CheckHit(BoxingEntity& attacker, float damage, bool right);
  // The user's super hit at its contact moment, run on this manager.
  engine::Routine CheckSuperHit(BoxingPlayer& attacker, float damage);

  // The preference key of the best score for the signed-in profile.
  static std::string BestScoreKey();
  // The stored best score; 0 when missing.
  static int StoredBestScore();

  void CopyEditorFields(const engine::Component& source) override {
    BindableSingleton::CopyEditorFields(source);
    fields = static_cast<const BoxingGameManager&>(source).fields;
  }
  ENGINE_DESCRIBED(BoxingGameManager)

 protected:
  // Start-up: the first-match flag and a full clock.
  void OnStart() override;

 private:
  engine::Task<void> StartMatch(bool resetDifficultyAndHealth);
  engine::Task<void> StartRound();
  engine::Task<void> EndMatch();
  engine::Routine PlayMatch();
  engine::Routine Countdown();
  engine::Routine Knockout(float delay);
  engine::Routine KnockoutPlayer(float delay);
  engine::Routine AwaitSuperHitReady();

  void CheckHitDefender(BoxingEntity& defender, float damage, bool right, bool player);
  void CheckHitGeneric(BoxingEntity& defender, float damage, bool player);
  void CheckKnockout(BoxingEntity& defender, bool player);
  void CheckSuperHitDefender(BoxingEntity& defender, float damage);
  void AddTime();
  void ResetVariables(bool resetDifficultyAndHealth);
  void CheckSkinChange();
  void SaveScore(int best);
  void PauseAnimations(bool particles);
  void UnPauseAnimations();
  void SetAnimationsFrozen(bool frozen, bool buttons);
  void StartSuperHitButtonsAnimations();
  void SetSuperHitAnimation(const std::string& name);
  void StopSuperHitCharging();
  // The super hit's time unit: clip 4's length times the user's super-hit speed.
  float SuperHitUnit() const;
  static void SetScene(BoxingSceneStatus status);
  static void PlaySound(int index, float pitch);
  static std::string Localized(const std::string& key);

  float currentTime_ = 0;
  std::uint32_t kos_ = 0;
  bool gamePaused_ = false;
  float currentCountdown_ = 0;
  std::string bestScoreText_;
  std::string knockoutText_;
  bool transitioning_ = false;
  bool actualKo_ = false;

  engine::RoutineHandle matchClock_;
  engine::RoutineHandle chargeRoutine_;
  bool chargeHeld_ = false;
  engine::RoutineHandle knockoutRoutine_;
  bool firstMatch_ = true;
};

}  // namespace Morvane::Quor::Boxing
