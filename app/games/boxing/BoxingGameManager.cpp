/*
 * Takes a game from countdown to running clock, resolves hits, and leads on to a new round, a new
 * match or the final score. StartMatch resets the state and awaits Countdown before it stores
 * PlayMatch in matchClock_, and that handle then marks a live match. Hits enter through CheckHit
 * and CheckSuperHit, which apply damage and start a knock-out sequence. A beaten bot leads through
 * Knockout to StartRound under the same clock routine, while a beaten user stops that routine and
 * goes to EndMatch. Coroutines fetch the fighters again after a wait, because they can be gone by
 * then.
 */
#include "app/games/boxing/BoxingGameManager.h"

#include <algorithm>
#include <array>

#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/games/boxing/BoxingBot.h"
#include "app/games/boxing/BoxingPlayer.h"
#include "app/games/boxing/BoxingSceneManager.h"
#include "app/games/boxing/BoxingSoundEffectsManager.h"
#include "app/games/boxing/PausableWait.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/prefs/IPreferenceStore.h"

namespace Morvane::Quor::Boxing {

namespace {

// Clip numbers of the clip table that the match reads.
constexpr size_t kUserHitClip = 1;     // delay before the bot's knock-out sequence
constexpr size_t kSuperHitClip = 4;    // the super hit's time unit
constexpr size_t kGuardAgainClip = 6;  // wait before the bot guards again after surviving a super hit
constexpr size_t kBotHitClip = 11;     // delay before the user's knock-out sequence
// The clips named here stop at 11, but the fighters look up the same table through
// BoxingEntity::ClipLength.
constexpr size_t kClipTableSize = 17;

// Real-time pause after a time-up before the next match starts.
constexpr int kTimeUpDelayMs = 2000;
// The super hit's four damage parts and the waits before them, as shares of the damage and of D.
constexpr std::array<float, 4> kSuperHitParts = {0.15f, 0.225f, 0.275f, 0.35f};
// Scaled by SuperHitUnit, so the blows keep their rhythm when the clip or the user's super-hit
// speed changes. The entries pair by index with kSuperHitParts.
constexpr std::array<float, 4> kSuperHitDelays = {0.03f, 0.12f, 0.15f, 0.24f};

// Base name of a stored value: changing it leaves the scores already saved out of reach.
constexpr const char* kBestScoreKey = "bestScoreBoxing";

}  // namespace

void BoxingGameManager::OnStart() {
  firstMatch_ = true;
  CurrentTimeInSeconds(fields.matchDurationInSeconds);
  if (fields.animations.size() < kClipTableSize)
    engine::Log::Error("BoxingGameManager: the clip table has {} clips, the match reads {}; missing ones count as 0 s.",
                       fields.animations.size(), kClipTableSize);
}

float BoxingGameManager::ClipLength(size_t index) const {
  return index < fields.animations.size() ? fields.animations[index].length : 0.0f;
}

void BoxingGameManager::SetScene(BoxingSceneStatus status) {
  if (BoxingSceneManager* scene = BoxingSceneManager::Instance()) scene->SetCurrentBoxingSceneStatus(status);
}

void BoxingGameManager::PlaySound(int index, float pitch) {
  if (auto* sounds = ::Quor::Games::Boxing::BoxingSoundEffectsManager::Instance()) sounds->PlayClip(index, pitch);
}

std::string BoxingGameManager::Localized(const std::string& key) {
  quor::LocalizationManager* localization = quor::LocalizationManager::Instance();
  // Without a localization manager the key itself becomes the visible text.
  return localization ? localization->GetLocalizedString(key) : key;
}

std::string BoxingGameManager::BestScoreKey() { return quor::ProfileManager::ProfileScopedKey(kBestScoreKey); }

int BoxingGameManager::StoredBestScore() {
  const platform::IPreferenceStore* prefs = quor::AppFiles::FindPreferences();
  // A missing store reads as 0, the same as a profile without a score, so a single knock-out
  // already counts as a new best.
  return prefs ? prefs->GetInt(BestScoreKey(), 0) : 0;
}

void BoxingGameManager::SaveScore(int best) {
  if (platform::IPreferenceStore* prefs = quor::AppFiles::FindPreferences()) prefs->SetInt(BestScoreKey(), best);
}

// --- Matches and rounds -------------------------------------------------------------------------

void BoxingGameManager::StartMatch() { engine::Forget(StartMatch(true)); }

// With false, score, bot difficulty and both healths carry over, which is how EndMatch continues
// after a time-up. matchClock_ is assigned only after the countdown and the last delay, so
// MatchRunning does not yet report the new match while those run.
engine::Task<void> BoxingGameManager::StartMatch(bool resetDifficultyAndHealth) {
  BoxingBot* bot = Bot();
  BoxingPlayer* user = HumanPlayer();
  if (!bot || !user) {
    engine::Log::Error("BoxingGameManager: a match needs both fighters; it does not start.");
    co_return;
  }
  CheckSkinChange();
  SetScene(BoxingSceneStatus::Countdown);
  co_await engine::Task<>::Delay(fields.TransitionToCountdownDelayInMs);
  if (BoxingBot* b = Bot()) b->StartRoutine(b->SetStartingPose(0));
  ResetVariables(resetDifficultyAndHealth);
  co_await StartRoutine(Countdown());
  co_await engine::Task<>::Delay(fields.TransitionToPlayingDelayInMs);
  matchClock_ = StartRoutine(PlayMatch());
}

void BoxingGameManager::CheckSkinChange() {
  // The first match keeps the bot's initial skin. Later ones, including the match that follows a
  // time-up, change it.
  if (firstMatch_) {
    firstMatch_ = false;
    return;
  }
  if (BoxingBot* bot = Bot()) bot->ChangeSkin();
}

void BoxingGameManager::ResetVariables(bool resetDifficultyAndHealth) {
  CurrentTimeInSeconds(fields.matchDurationInSeconds);
  CurrentCountdown(fields.countdown);
  BoxingBot* bot = Bot();
  BoxingPlayer* user = HumanPlayer();
  if (bot) bot->ResetStatus();
  if (resetDifficultyAndHealth) {
    KOs(0);
    if (bot) {
      bot->ResetDifficulty();
      bot->HealEntityToFull();
    }
    if (user) user->HealEntityToFull();
  }
  if (user) user->ResetStatus();
}

engine::Routine BoxingGameManager::Countdown() {
  PlaySound(0, 1);
  // The value is not clamped, so the last step can leave it slightly below 0. A configured
  // countdown of 0 or less finishes without waiting a frame.
  while (CurrentCountdown() > 0) {
    CurrentCountdown(CurrentCountdown() - engine::Time::DeltaTime());
    co_await engine::NextFrame();
  }
}

// One run of this routine spans several rounds: a knock-out of the bot only holds the clock
// through Transitioning, and StartRound releases it again. The routine ends by itself at 0 or is
// stopped by the user's knock-out.
engine::Routine BoxingGameManager::PlayMatch() {
  SetScene(BoxingSceneStatus::Playing);
  engine::Log::Info("Boxing: the match is on, {} s on the clock.", CurrentTimeInSeconds());
  StartSuperHitButtonsAnimations();
  if (BoxingBot* bot = Bot()) bot->StartPlaying();
  for (;;) {
    if (CurrentTimeInSeconds() <= 0) {
      // EndMatch runs on its own because this routine returns now, which makes matchClock_ read as
      // not running.
      engine::Forget(EndMatch());
      co_return;
    }
    if (!GamePaused() && !Transitioning()) CurrentTimeInSeconds(CurrentTimeInSeconds() - engine::Time::DeltaTime());
    co_await engine::NextFrame();
  }
}

// Serves both ends of a match and tells them apart by the user's health: above 0 the time ran out,
// otherwise the user was knocked out. A missing user takes the second path too. That path has no
// wait.
engine::Task<void> BoxingGameManager::EndMatch() {
  if (BoxingBot* bot = Bot()) bot->StopPlaying();
  BoxingPlayer* user = HumanPlayer();
  if (user && user->EntityHealth() > 0) {
    // Time ran out with the user standing: the game goes on with a new match and the same score.
    PlaySound(4, 1);
    Transitioning(true);
    StopSuperHitCharging();
    user->CanSuperHit(false);
    co_await engine::Task<>::Delay(kTimeUpDelayMs);
    // Must be lowered before the next match, since StartMatch does not touch the flag and
    // PlayMatch would hold its clock for as long as it is set.
    Transitioning(false);
    engine::Forget(StartMatch(false));
    co_return;
  }
  PlaySound(3, 1);
  int best = StoredBestScore();
  // Widening to 64 bits keeps the unsigned score and the signed stored value comparable even if
  // the latter is negative. An equal score saves nothing.
  if (static_cast<int64_t>(KOs()) > best) {
    best = static_cast<int>(KOs());
    quor::AchievementStringsFactory::SaveStringOverride({"Boxing", "BestScore"}, static_cast<std::uint32_t>(best));
    SaveScore(best);
  }
  // The text is set before the scene status changes, so it is already there for whatever reacts to
  // TimesUp.
  BestScoreText(Localized("popup.games.boxe.result.score") + " " + std::to_string(best));
  SetScene(BoxingSceneStatus::TimesUp);
}

// Begins the next round after a knock-out of the bot. It starts no PlayMatch, because the old one
// is still looping, and it refills the clock while that loop is held.
engine::Task<void> BoxingGameManager::StartRound() {
  SetScene(BoxingSceneStatus::Countdown);
  co_await engine::Task<>::Delay(fields.TransitionToCountdownDelayInMs);
  CurrentTimeInSeconds(fields.matchDurationInSeconds);
  CurrentCountdown(fields.countdown);
  co_await StartRoutine(Countdown());
  co_await engine::Task<>::Delay(fields.TransitionToPlayingDelayInMs);
  SetScene(BoxingSceneStatus::Playing);
  if (BoxingBot* bot = Bot()) bot->StartPlaying();
  // Undoes the button freeze from Knockout. Transitioning is cleared last, so the clock starts to
  // count only once everything else is back in play.
  SetAnimationsFrozen(false, true);
  Transitioning(false);
}

// --- Hits ---------------------------------------------------------------------------------------

void BoxingGameManager::CheckHit(BoxingEntity& attacker, float damage, bool right) {
  BoxingPlayer* user = HumanPlayer();
  BoxingBot* bot = Bot();
  if (!user || !bot) return;
  // Any attacker other than the user is taken to be hitting the user.
  const bool defenderIsUser = &attacker != user;
  BoxingEntity& defender = defenderIsUser ? static_cast<BoxingEntity&>(*user) : static_cast<BoxingEntity&>(*bot);
  const float before = defender.EntityHealth();
  CheckHitDefender(defender, damage, right, defenderIsUser);
  // The user's own hits are logged with what they did, so a run in the window can be followed.
  if (!defenderIsUser)
    engine::Log::Info("Boxing: the user's {} hit reaches the bot, its health from {} to {}.", right ? "right" : "left",
                      before, bot->EntityHealth());
}

// Order matters: the two-handed guard blocks everything, then a parry on the side of the hit
// softens it, and a parry on the wrong side falls through as if there were none. `player` says
// that the defender is the user.
void BoxingGameManager::CheckHitDefender(BoxingEntity& defender, float damage, bool right, bool player) {
  const BoxingEntityStatus status = defender.EntityStatus();
  if (status == BoxingEntityStatus::BothParry) {
    PlaySound(9, 1);
    return;
  }
  if (status == (right ? BoxingEntityStatus::RightParry : BoxingEntityStatus::LeftParry)) {
    CheckHitGeneric(defender, damage, player);
    PlaySound(9, 1);
    return;
  }
  if (player) {
    // The user's running action is stopped first, so a swing or parry under way does not continue
    // through the hit.
    defender.StopCurrentAction();
    defender.TakeDamage(damage);
    PlaySound(1, 1);
    defender.SetAnimation("hit_boxe");
    CheckKnockout(defender, true);
    return;
  }
  // A normal hit lands on the bot only while it is stunned.
  if (status != BoxingEntityStatus::Stunned) return;
  defender.TakeDamage(damage);
  PlaySound(1, 1);
  defender.SetAnimation("hit_boxe");
  CheckKnockout(defender, false);
}

void BoxingGameManager::CheckHitGeneric(BoxingEntity& defender, float damage, bool player) {
  // With damage 10 and a reduction of 0.5 the defender loses 10 * (1 - 0.5) = 5, so a parried hit
  // can still knock out. When the user is the one parrying, the bot is stunned, which opens it to
  // normal hits.
  defender.TakeDamage(damage * (1 - defender.fields.damageReduction));
  if (player)
    if (BoxingBot* bot = Bot()) bot->GotStunned();
  CheckKnockout(defender, player);
}

// Call after damage has been applied; it acts on the KnockedOut flag that TakeDamage sets. The
// bot's knock-out leads to another round, the user's ends the game.
void BoxingGameManager::CheckKnockout(BoxingEntity& defender, bool player) {
  if (!defender.KnockedOut()) return;
  BoxingPlayer* user = HumanPlayer();
  BoxingBot* bot = Bot();
  if (!player) {
    // One sequence per knock-out: a further hit before it takes hold starts no second one.
    if (knockoutRoutine_.IsRunning()) return;
    const float speed = user ? user->fields.normalHitSpeed : 1.0f;
    // Half the hit clip, scaled by speed: a clip of 0.8 s at speed 1 gives a wait of 0.4 s.
    knockoutRoutine_ = StartRoutine(Knockout(ClipLength(kUserHitClip) * 0.5f * speed));
    return;
  }
  SetScene(BoxingSceneStatus::Lost);
  // A stopped clock means the end of the match is already being handled, so further hits start
  // neither a second EndMatch nor a second sequence.
  if (!matchClock_.IsRunning()) return;
  StopRoutine(matchClock_);
  matchClock_ = {};
  // Knocked out means health at or below 0, so EndMatch takes its final-score path here.
  engine::Forget(EndMatch());
  if (user) user->CanSuperHit(false);
  StopSuperHitCharging();
  const float speed = bot ? bot->fields.normalHitSpeed : 1.0f;
  StartRoutine(KnockoutPlayer(ClipLength(kBotHitClip) * 0.5f * speed));
}

engine::Routine BoxingGameManager::Knockout(float delay) {
  // Lets the rest of the frame play out first. If the clock has stopped by then, the sequence
  // gives up before it raises Transitioning or counts a knock-out.
  co_await engine::WaitForEndOfFrame();
  if (!matchClock_.IsRunning()) co_return;
  // From here on PlayMatch stops counting down, and it stays held through the whole sequence until
  // StartRound clears the flag.
  Transitioning(true);
  co_await PausableWait::Wait(delay);
  // Counted before the message is built, so the text shows the new total.
  KOs(KOs() + 1);
  KnockoutText(Localized("popup.games.boxe.knockout.message1") + " " + std::to_string(KOs()) + " " +
               Localized("popup.games.boxe.knockout.message2"));
  SetAnimationsFrozen(true, true);  // the buttons only; the particles play on
  ActualKo(true);
  BoxingBot* bot = Bot();
  BoxingPlayer* user = HumanPlayer();
  if (bot) bot->StopPlaying();
  PlaySound(5, 1);
  if (user) user->SetAnimation("win_game");
  if (bot) bot->SetAnimation("lose_game");
  AddTime();
  co_await PausableWait::Wait(2);
  ActualKo(false);
  if ((bot = Bot())) bot->KnockedOut(false);
  co_await PausableWait::Wait(0.25f);
  if ((user = HumanPlayer())) user->HealEntityToFull();
  if ((bot = Bot())) {
    bot->IncrementDifficulty();
    bot->StartRoutine(bot->SetStartingPose(0));
  }
  co_await PausableWait::Wait(0.25f);
  engine::Forget(StartRound());
}

engine::Routine BoxingGameManager::KnockoutPlayer(float delay) {
  co_await PausableWait::Wait(delay);
  if (BoxingBot* bot = Bot()) bot->SetAnimation("win_game");
  if (BoxingPlayer* user = HumanPlayer()) {
    user->SetAnimation("lose_game");
    user->KnockedOut(false);
  }
}

void BoxingGameManager::AddTime() {
  // Capped at the full match duration: with 60 and 10, 35 s becomes 45 s, but 55 s becomes 60 s.
  CurrentTimeInSeconds(
      std::min(fields.matchDurationInSeconds, CurrentTimeInSeconds() + fields.timeGainedOnKOInSeconds));
}

// --- The super hit ------------------------------------------------------------------------------

float BoxingGameManager::SuperHitUnit() const {
  const BoxingPlayer* user = HumanPlayer();
  return ClipLength(kSuperHitClip) * (user ? user->fields.superHitSpeed : 1.0f);
}

void BoxingGameManager::StartSuperHitButtonsAnimations() {
  chargeRoutine_ = StartRoutine(AwaitSuperHitReady());
  // Stays true after the charge completes, so StopSuperHitCharging also dismisses buttons that are
  // ready and looping, not just ones still filling.
  chargeHeld_ = true;
  // A shorter charge plays the animation faster: 8 s gives 60 / 8 = 7.5. Zero or a negative
  // setting falls back to 1 and avoids the division.
  const float pace = fields.secondsForSuperHit > 0 ? 60.0f / static_cast<float>(fields.secondsForSuperHit) : 1.0f;
  for (const auto* button : {&fields.leftSuperHitButton, &fields.rightSuperHitButton})
    if (engine::SkeletonGraphic* graphic = button->Get()) {
      graphic->timeScale(pace);
      graphic->AnimationState().SetAnimation(0, "appear", false);
      graphic->GetSceneObject().SetActive(true);
    }
}

engine::Routine BoxingGameManager::AwaitSuperHitReady() {
  co_await PausableWait::Wait(static_cast<float>(fields.secondsForSuperHit), true);
  if (BoxingPlayer* user = HumanPlayer()) user->CanSuperHit(true);
  engine::Log::Info("Boxing: the super hit is charged.");
  SetSuperHitAnimation("loop");
}

void BoxingGameManager::StopSuperHitCharging() {
  // Makes repeated calls harmless: without a held charge the "disappear" animations would play
  // again.
  if (!chargeHeld_) return;
  StopRoutine(chargeRoutine_);
  SetSuperHitAnimation("disappear");
  SetSuperHitParticlesAnimation("disappear_add");
  chargeHeld_ = false;
}

void BoxingGameManager::SetSuperHitAnimation(const std::string& name) {
  for (const auto* button : {&fields.leftSuperHitButton, &fields.rightSuperHitButton})
    if (engine::SkeletonGraphic* graphic = button->Get())
      graphic->AnimationState().SetAnimation(0, name, name == "loop");
}

void BoxingGameManager::SetSuperHitParticlesAnimation(const std::string& name) {
  for (const auto* particles : {&fields.leftSuperHitParticles, &fields.rightSuperHitParticles})
    if (engine::SkeletonGraphic* graphic = particles->Get())
      graphic->AnimationState().SetAnimation(0, name, name == "loop");
}

engine::Routine BoxingGameManager::CheckSuperHit(BoxingPlayer& attacker, float damage) {
  (void)attacker;
  SetSuperHitAnimation("disappear");
  engine::Log::Info("Boxing: the user's super hit lands on the bot.");
  if (BoxingBot* bot = Bot()) CheckSuperHitDefender(*bot, damage);
  co_await engine::WaitForSeconds(SuperHitUnit());
  // A game that ended meanwhile charges nothing any more.
  const BoxingSceneManager* scene = BoxingSceneManager::Instance();
  // Read after the wait, because the game may have ended during it. Without a scene manager the
  // status counts as None and no new charge begins.
  const BoxingSceneStatus status = scene ? scene->CurrentBoxingSceneStatus() : BoxingSceneStatus::None;
  if (status == BoxingSceneStatus::TimesUp || status == BoxingSceneStatus::None) co_return;
  StartSuperHitButtonsAnimations();
}

// Unlike a normal hit, this one looks at neither parry nor stun, so it lands whatever the defender
// is doing.
void BoxingGameManager::CheckSuperHitDefender(BoxingEntity& defender, float damage) {
  const float unit = SuperHitUnit();
  std::vector<float> parts;
  std::vector<float> delays;
  for (size_t i = 0; i < kSuperHitParts.size(); ++i) {
    // The shares add up to 1, so the parts make up the whole damage: 40 splits into 6, 9, 11 and
    // 14.
    parts.push_back(kSuperHitParts[i] * damage);
    delays.push_back(kSuperHitDelays[i] * unit);
  }
  // The total goes along with the parts so that a finishing blow sets KnockedOut at once. The
  // check further down depends on that, as the parts themselves land later.
  defender.StartRoutine(defender.TakeDamage(std::move(parts), std::move(delays), damage));
  BoxingBot* bot = Bot();
  if (bot) bot->StopPlaying();
  defender.SetAnimation("special_boxe");
  // Has to follow SetAnimation, which plays its state at speed 1 and would override this value.
  defender.AnimatorSpeed(unit);
  if (!defender.KnockedOut()) {
    if (bot) {
      bot->SetInAction(false);
      // A surviving bot resumes play right away, but its guard pose is handed the clip's length as
      // a delay.
      bot->StartRoutine(bot->SetStartingPose(ClipLength(kGuardAgainClip)));
      bot->StartPlaying();
    }
    return;
  }
  // Waits a full super-hit unit instead of half a normal-hit clip, and like CheckKnockout starts
  // nothing while a sequence is running.
  if (!knockoutRoutine_.IsRunning()) knockoutRoutine_ = StartRoutine(Knockout(unit));
}

// --- Pause --------------------------------------------------------------------------------------

void BoxingGameManager::SetAnimationsFrozen(bool frozen, bool buttons) {
  const auto& a = buttons ? fields.leftSuperHitButton : fields.leftSuperHitParticles;
  const auto& b = buttons ? fields.rightSuperHitButton : fields.rightSuperHitParticles;
  for (const auto* graphic : {&a, &b})
    if (engine::SkeletonGraphic* g = graphic->Get()) g->freeze(frozen);
}

// `particles` true means particles only; false freezes the buttons as well.
void BoxingGameManager::PauseAnimations(bool particles) {
  if (!particles) SetAnimationsFrozen(true, true);
  SetAnimationsFrozen(true, false);
}

void BoxingGameManager::UnPauseAnimations() {
  // Knockout froze the buttons for its transition and StartRound releases them, so a resume in
  // between must leave them frozen.
  if (!Transitioning()) SetAnimationsFrozen(false, true);
  SetAnimationsFrozen(false, false);
}

void BoxingGameManager::PauseMatch() {
  // The flag holds the match clock and the PausableWait steps. Animators and skeleton graphics do
  // not follow it and are stopped one by one below.
  GamePaused(true);
  engine::Log::Info("Boxing: the match is paused.");
  if (BoxingPlayer* user = HumanPlayer()) user->StopAnimation();
  if (BoxingBot* bot = Bot()) bot->StopAnimation();
  // During a transition the buttons are frozen already; only the particles still play.
  PauseAnimations(Transitioning());
}

void BoxingGameManager::UnPauseMatch() {
  GamePaused(false);
  engine::Log::Info("Boxing: the match goes on.");
  // Gives back the remembered speed instead of 1, so a super-hit reaction interrupted by the pause
  // goes on at its own pace.
  if (BoxingPlayer* user = HumanPlayer()) user->SetLastAnimatorSpeed();
  if (BoxingBot* bot = Bot()) bot->SetLastAnimatorSpeed();
  UnPauseAnimations();
}

// Each name here equals the one its setter passes to SetProperty, so a rename has to change both.
void BoxingGameManager::Describe(engine::PropertyTableBuilder<BoxingGameManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<BoxingGameManager>>();
  table.Add("CurrentTimeInSeconds", &BoxingGameManager::CurrentTimeInSeconds);
  table.Add("KOs", &BoxingGameManager::KOs);
  table.Add("GamePaused", &BoxingGameManager::GamePaused);
  table.Add("CurrentCountdown", &BoxingGameManager::CurrentCountdown);
  table.Add("BestScoreText", &BoxingGameManager::BestScoreText);
  table.Add("KnockoutText", &BoxingGameManager::KnockoutText);
  table.Add("Transitioning", &BoxingGameManager::Transitioning);
  table.Add("ActualKo", &BoxingGameManager::ActualKo);
}

}  // namespace Morvane::Quor::Boxing
