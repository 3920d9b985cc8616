/*
 * Plays boxing matches from start to end and checks their rules: guards and stuns, the super hit,
 * the bot's ladder, knock-outs, pauses and the end of the clock. Most tests set fields or calm the
 * bot first, then start the game and step it until a status, sound or health shows the expected
 * event. Some call the hit check or set a status directly, to test one rule without the timing
 * around it. Handlers on PropertyChanged catch values that could come and go between two looks at
 * the scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/app/games/BoxingFixture.h"

namespace boxing_tests {
namespace {

using Lumard::Binding::IBindingNotify;
using Lumard::Binding::PropertyChangedExtendedEventArgs;

// A ladder whose bot waits 10 s before its first combo, so a test acts undisturbed first.
void CalmBot(BoxingBot& bot, float damage = 20) {
  // Has to be called before the game starts, so that the first round already uses these delays.
  // The damage is set on both levels, which means the second level also loses its own 25. Health,
  // speed and recovery stay as they were.
  auto ladder = Ladder();
  for (auto& level : ladder) {
    // The levels are shared as const, so each one is copied, changed and put back in its place.
    auto calm = std::make_shared<BoxingBotDifficulty>(*level);
    calm->MinChoiceDelay = calm->MaxChoiceDelay = 10;
    calm->NormalHitDamage = damage;
    level = calm;
  }
  bot.botFields.difficultyList = ladder;
}

using BoxingMatch = BoxingRun;

TEST_F(BoxingMatch, TheReadyViewOpensAtStartAndAGameCountsDownBeforeItPlays) {
  EXPECT_EQ(Status(), BoxingSceneStatus::Popup);
  EXPECT_TRUE(scene->ShowReadyPopup());
  EXPECT_EQ(match->CurrentTimeInSeconds(), 60);
  // The status is checked without a step in between: the countdown status has to be set by the
  // call itself, not by a later frame.
  match->StartMatch();
  EXPECT_EQ(Status(), BoxingSceneStatus::Countdown);
  ASSERT_TRUE(StepUntil([&] { return Played(0); }, 1));
  EXPECT_NEAR(match->CurrentCountdown(), 1, 0.05);
  ASSERT_TRUE(StepUntil([&] { return Status() == BoxingSceneStatus::Playing; }, 2));
  EXPECT_LE(match->CurrentCountdown(), 0);
  EXPECT_TRUE(bot->Playing());
  // The clock runs only while playing.
  const float before = match->CurrentTimeInSeconds();
  // Fifty frames are one second; the tolerance leaves room for one frame of 0.02 s more or less.
  Player().Step(50);
  EXPECT_NEAR(match->CurrentTimeInSeconds(), before - 1, 0.03);
}

// One way the user meets the bot's first (left) hit: which guard, tapped how long after the bot's
// hit status shows (its contact comes about 0.46 s later), held how long, and what the user loses.
struct Meeting {
  const char* name;
  int guard;  // 0 none, 1 left parry, 2 right parry, 3 both hands
  float tapAfter;
  // Overwrites the user's parry duration for the case, before the game starts.
  float parryDuration;
  float lost;
  // The index of the sound expected at the contact: 9 when a guard caught the hit, 1 when it
  // landed.
  int sound;
};

// Joins the fixture with a parameter, so every meeting gets a new scene and no health or status
// carries over.
class BoxingParryTiming : public BoxingRun, public ::testing::WithParamInterface<Meeting> {};

TEST_P(BoxingParryTiming, TheUsersGuardAtTheContactDecidesWhatTheBotsHitDoes) {
  const Meeting& m = GetParam();
  user->fields.parryDuration = m.parryDuration;
  StartAndPlay();
  ASSERT_TRUE(StepUntil([&] { return bot->EntityStatus() == BoxingEntityStatus::LeftHit; }, 3));
  // Rounds to whole frames, because float division may end just under the number meant: 0.3 s is
  // 15 frames and 0.4 s is 20.
  Player().Step(static_cast<int>(std::lround(m.tapAfter / 0.02f)));
  // Cleared after the wait and before the guard, so that a sound from earlier in the match cannot
  // pass for the one at the contact.
  sink->Clear();
  if (m.guard == 1) user->Parry(false);
  if (m.guard == 2) user->Parry(true);
  if (m.guard == 3) user->BothParry();
  // Waits for either outcome, so a wrong one fails on the health and sound below and not merely on
  // a timeout.
  ASSERT_TRUE(StepUntil([&] { return Played(9) || Played(1); }, 1));
  EXPECT_FLOAT_EQ(user->EntityHealth(), 100 - m.lost);
  EXPECT_TRUE(Played(m.sound));
  if (m.sound == 1) {
    EXPECT_EQ(State(*user), "hit_boxe");
    EXPECT_FALSE(user->InAction());  // a landed hit cancels the user's action
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BoxingParryTiming,
                         ::testing::Values(Meeting{"NoGuardTakesTheFullHit", 0, 0, 0.5f, 20, 1},
                                           Meeting{"TheMatchingParryTakesHalf", 1, 0, 0.5f, 10, 9},
                                           Meeting{"AParryRaisedJustInTimeTakesHalf", 1, 0.3f, 0.5f, 10, 9},
                                           Meeting{"AParryRaisedAfterTheContactIsTooLate", 1, 0.4f, 0.5f, 20, 1},
                                           Meeting{"AParryThatEndedBeforeTheContactIsTooEarly", 1, 0, 0.3f, 20, 1},
                                           Meeting{"TheWrongSideTakesTheFullHit", 2, 0, 0.5f, 20, 1},
                                           Meeting{"TheTwoHandedGuardBlocksEverything", 3, 0, 0.5f, 0, 9}),
                         [](const ::testing::TestParamInfo<Meeting>& param) { return std::string(param.param.name); });

TEST_F(BoxingMatch, TheUsersNormalHitsLandOnlyOnAStunnedBot) {
  CalmBot(*bot);
  StartAndPlay();
  struct Case {
    BoxingEntityStatus status;
    float lost;
    int sound;  // -1 for none
  };
  // The same hit of 10 meets each status. Outside the stun the bot loses nothing, and of those
  // statuses just the two-handed guard answers with a sound.
  for (const Case c : {Case{BoxingEntityStatus::None, 0, -1}, Case{BoxingEntityStatus::BothParry, 0, 9},
                       Case{BoxingEntityStatus::LeftHit, 0, -1}, Case{BoxingEntityStatus::Recovery, 0, -1},
                       Case{BoxingEntityStatus::Stunned, 10, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.status));
    // Heals before each case, so that every loss is counted from 100.
    bot->HealEntityToFull();
    bot->EntityStatus(c.status);
    // Comes after the status change, so that the count below holds the sounds of the hit check
    // alone.
    sink->Clear();
    match->CheckHit(*user, 10, false);
    EXPECT_FLOAT_EQ(bot->EntityHealth(), 100 - c.lost);
    // Counts the clips as well as looking for the right one, which also catches an extra sound.
    EXPECT_EQ(sink->ClipNames().size(), c.sound < 0 ? 0u : 1u);
    if (c.sound >= 0) {
      EXPECT_TRUE(Played(c.sound));
    }
  }
}

// Raises the given guard each time the bot shows a hit.
struct AutoGuard {
  // The handler keeps `this` and the user by reference, so the object has to stay where it was
  // built and the user must outlive it.
  AutoGuard(BoxingBot& bot, BoxingPlayer& user, std::vector<int> order) : guards(std::move(order)) {
    connection = bot.PropertyChanged.Connect([&user, this](IBindingNotify*, const PropertyChangedExtendedEventArgs& e) {
      // The name is checked before the value is read, since other properties carry values of other
      // types.
      if (e.PropertyName != "EntityStatus") return;
      const auto s = e.NewValue.As<BoxingEntityStatus>();
      if (s != BoxingEntityStatus::LeftHit && s != BoxingEntityStatus::RightHit) return;
      // Past the end of the list each further hit gets a single parry. `next` goes on counting all
      // the same, so a test can use it as the number of hits shown.
      const int guard = next < guards.size() ? guards[next] : 1;
      ++next;
      // A 3 raises both hands; any other number parries on the side of the hit that was shown.
      if (guard == 3)
        user.BothParry();
      else
        user.Parry(s == BoxingEntityStatus::RightHit);
    });
  }
  std::vector<int> guards;
  size_t next = 0;
  // Declared last and so destroyed first, while the list and the counter its handler uses still
  // exist.
  engine::ScopedConnection connection;
};

TEST_F(BoxingMatch, ParryingEveryHitOfACombòStunsTheBotUntilItsAnimatorLeavesTheHit) {
  // The combo has two hits, so two parries cover all of it, which is what the stun asks for.
  AutoGuard guard(*bot, *user, {1, 1});
  StartAndPlay();
  ASSERT_TRUE(StepUntil([&] { return bot->EntityStatus() == BoxingEntityStatus::Stunned; }, 5));
  EXPECT_TRUE(bot->Stunned());
  EXPECT_TRUE(Played(2));
  EXPECT_TRUE(bot->fields.animator->GetBool("Stunned"));
  EXPECT_FALSE(bot->Playing());
  EXPECT_FLOAT_EQ(user->EntityHealth(), 80);  // two parried hits of 20, halved
  // The stunned bot takes the user's hits.
  ASSERT_TRUE(StepUntil([&] { return !user->InAction(); }, 1));
  // A tap during an action is refused, hence the wait for the last parry to end just above.
  user->StartHit(true);
  ASSERT_TRUE(StepUntil([&] { return bot->EntityHealth() < 100; }, 1));
  EXPECT_FLOAT_EQ(bot->EntityHealth(), 90);
  EXPECT_EQ(State(*bot), "hit_boxe");
  // The stun ends, the animator leaves the hit, and the bot guards and plays again.
  ASSERT_TRUE(StepUntil([&] { return !bot->Stunned(); }, 1.5));
  EXPECT_FALSE(bot->fields.animator->GetBool("Stunned"));
  // The end of the stun and the return to play are two steps: the bot plays on once its animator
  // has left the hit, so this is waited for separately.
  ASSERT_TRUE(StepUntil([&] { return bot->Playing(); }, 1));
  EXPECT_NE(State(*bot), "hit_boxe");
  EXPECT_EQ(bot->EntityStatus(), BoxingEntityStatus::BothParry);
}

TEST_F(BoxingMatch, OneTwoHandedBlockInACombòPreventsTheStun) {
  // The guards fall in pairs on two combos of two hits, so each combo holds one two-handed block
  // and one parry.
  AutoGuard guard(*bot, *user, {3, 1, 3, 1});
  StartAndPlay();
  ASSERT_TRUE(StepUntil([&] { return guard.next >= 4; }, 8));
  // The count goes up when a hit is shown, but contact comes about 0.46 s later. One second lets
  // the fourth hit land before the checks.
  Player().Step(50);
  EXPECT_FALSE(bot->Stunned());
  EXPECT_FALSE(Played(2));
  EXPECT_FLOAT_EQ(user->EntityHealth(), 80);  // two blocked, two parried
}

TEST_F(BoxingMatch, TheSuperHitChargesThenTwoTapsLandItsFullDamageInFourParts) {
  CalmBot(*bot);
  StartAndPlay();
  const double start = engine::Time::TimeSinceStart();
  EXPECT_EQ(leftButton->AnimationState().GetCurrent(0)->AnimationName(), "appear");
  EXPECT_TRUE(leftButton->GetSceneObject().ActiveSelf());
  // The charge takes the 2 s set in the fixture, measured from the first playing frame.
  ASSERT_TRUE(StepUntil([&] { return user->CanSuperHit(); }, 3));
  EXPECT_NEAR(engine::Time::TimeSinceStart() - start, 2.0, 0.05);
  EXPECT_EQ(rightButton->AnimationState().GetCurrent(0)->AnimationName(), "loop");

  std::vector<float> healths;
  // Records every change of health, because the four parts arrive over several frames and the end
  // value alone would not show them.
  auto watch = bot->PropertyChanged.Connect([&](IBindingNotify*, const PropertyChangedExtendedEventArgs& e) {
    if (e.PropertyName == "EntityHealth") healths.push_back(e.NewValue.As<float>());
  });
  sink->Clear();
  // Two taps on different sides with no frame between them fall within the short time in which
  // taps are gathered, and so choose the super hit.
  user->StartHit(false);
  user->StartHit(true);
  ASSERT_TRUE(StepUntil([&] { return user->EntityStatus() == BoxingEntityStatus::SuperHit; }, 0.2));
  EXPECT_FALSE(user->CanSuperHit());
  EXPECT_TRUE(user->InSuperHit);
  ASSERT_TRUE(StepUntil([&] { return healths.size() == 4; }, 1.5));
  // The 40 damage comes in parts of 6, 9, 11 and 14: 100 to 94, 85, 74 and 60.
  EXPECT_EQ(healths, (std::vector<float>{94, 85, 74, 60}));
  EXPECT_TRUE(Played(10));
  EXPECT_EQ(State(*bot), "special_boxe");
  EXPECT_EQ(leftButton->AnimationState().GetCurrent(0)->AnimationName(), "disappear");
  EXPECT_FALSE(bot->KnockedOut());
  // D (1 s of engine time) after the contact the next charge begins.
  ASSERT_TRUE(StepUntil([&] { return leftButton->AnimationState().GetCurrent(0)->AnimationName() == "appear"; }, 1.5));
  EXPECT_FALSE(user->CanSuperHit());
}

TEST_F(BoxingMatch, WithTheSuperHitReadyASingleTapLandsAsANormalHitAFewFramesLate) {
  CalmBot(*bot);
  StartAndPlay();
  user->StartHit(false);
  // Without a charge there is no second tap to wait for, so the hit begins within the call.
  EXPECT_EQ(user->EntityStatus(), BoxingEntityStatus::LeftHit);  // not ready: at once
  ASSERT_TRUE(StepUntil([&] { return !user->InAction(); }, 1));
  ASSERT_TRUE(StepUntil([&] { return user->CanSuperHit(); }, 3));
  user->StartHit(false);
  int frames = 0;
  // The limit of 10 frames ends the loop if the hit does not come; the count below then fails.
  while (user->EntityStatus() != BoxingEntityStatus::LeftHit && frames < 10) {
    Player().Step();
    ++frames;
  }
  EXPECT_EQ(frames, 3);  // 0.05 s of taps, the starting step counted
  // A normal hit leaves the charge in place.
  EXPECT_TRUE(user->CanSuperHit());
}

TEST_F(BoxingMatch, TheLadderClimbsPerKnockOutAndPastTheLastLevelTheBotOnlyGetsFaster) {
  auto ladder = Ladder();
  auto last = std::make_shared<BoxingBotDifficulty>(*ladder[1]);
  // The ladder's own second level counts as 0 recovery, where a further decrease could not be
  // seen, so it is raised to 0.6 s here.
  last->NormalHitRecoveryDelay = 0.6f;
  ladder[1] = last;
  bot->botFields.difficultyList = ladder;
  bot->ResetDifficulty();
  EXPECT_EQ(bot->CurrentLevel(), 0);
  EXPECT_FLOAT_EQ(bot->fields.startingHealthValue, 100);
  struct Step {
    int level;
    float health, damage, speed, recovery;
  };
  // The first step is the plain second level. Each one after it adds 0.5 to the speed and takes
  // 0.25 s off the recovery: 0.6, 0.35, 0.1, and then 0, because 0.1 less 0.25 would be negative.
  for (const Step s : {Step{1, 120, 25, 1.2f, 0.6f}, Step{1, 120, 25, 1.7f, 0.35f}, Step{1, 120, 25, 2.2f, 0.1f},
                       Step{1, 120, 25, 2.7f, 0.0f}, Step{1, 120, 25, 3.2f, 0.0f}}) {
    // Lowers the health first, so that the refill can be seen.
    bot->EntityHealth(5);
    bot->IncrementDifficulty();
    EXPECT_EQ(bot->CurrentLevel(), s.level);
    // Still the very same level object: the added speed is kept in the bot's fields, not written
    // into the ladder.
    EXPECT_EQ(bot->CurrentDifficulty(), ladder[1]);
    EXPECT_FLOAT_EQ(bot->fields.startingHealthValue, s.health);
    EXPECT_FLOAT_EQ(bot->EntityHealth(), s.health);  // refilled
    EXPECT_FLOAT_EQ(bot->fields.normalHitDamage, s.damage);
    EXPECT_NEAR(bot->fields.normalHitSpeed, s.speed, 1e-5);
    EXPECT_NEAR(bot->fields.normalHitRecoveryDelay, s.recovery, 1e-5);
  }
  // A negative recovery of a level counts as 0.
  bot->botFields.difficultyList = Ladder();
  bot->ResetDifficulty();
  bot->IncrementDifficulty();
  EXPECT_FLOAT_EQ(bot->fields.normalHitRecoveryDelay, 0);
}

TEST_F(BoxingMatch, AKnockOutOfTheBotScoresShowsTheBannerAndStartsAHarderRoundWithTheFullClock) {
  CalmBot(*bot);
  // More than the bot's 100 health, so one super hit knocks it out. A normal hit would not do,
  // since the bot is not stunned.
  user->fields.superHitDamage = 150;
  StartAndPlay();
  ASSERT_TRUE(StepUntil([&] { return user->CanSuperHit(); }, 3));
  user->StartHit(false);
  user->StartHit(true);
  ASSERT_TRUE(StepUntil([&] { return bot->KnockedOut(); }, 1));
  // The match enters its transition first and shows the knock-out later, so the two are waited for
  // in that order.
  ASSERT_TRUE(StepUntil([&] { return match->Transitioning(); }, 0.1));
  ASSERT_TRUE(StepUntil([&] { return match->ActualKo(); }, 1.5));
  EXPECT_EQ(match->KOs(), 1u);
  EXPECT_EQ(match->KnockoutText(), "popup.games.boxe.knockout.message1 1 popup.games.boxe.knockout.message2");
  EXPECT_TRUE(Played(5));
  EXPECT_EQ(State(*user), "win_game");
  EXPECT_EQ(State(*bot), "lose_game");
  // Charging alone used up 2 s, so at most 58 s were left; 10 more would make 68, which is held at
  // 60.
  EXPECT_FLOAT_EQ(match->CurrentTimeInSeconds(), 60);  // the time gained, capped at a full match
  EXPECT_TRUE(leftButton->freeze());
  // The buttons stand still during the banner while the particles go on moving.
  EXPECT_FALSE(leftParticles->freeze());
  ASSERT_TRUE(StepUntil([&] { return !match->ActualKo(); }, 2.5));
  EXPECT_FALSE(bot->KnockedOut());
  ASSERT_TRUE(StepUntil([&] { return Status() == BoxingSceneStatus::Countdown; }, 1));
  EXPECT_EQ(bot->CurrentLevel(), 1);
  EXPECT_FLOAT_EQ(bot->EntityHealth(), 120);
  EXPECT_FLOAT_EQ(user->EntityHealth(), 100);
  ASSERT_TRUE(StepUntil([&] { return Status() == BoxingSceneStatus::Playing; }, 2));
  EXPECT_FALSE(match->Transitioning());
  EXPECT_FALSE(leftButton->freeze());
  EXPECT_NEAR(match->CurrentTimeInSeconds(), 60, 0.05);
  EXPECT_TRUE(bot->Playing());
}

TEST_F(BoxingMatch, AKnockOutOfTheUserEndsTheGameInOneStepAndShowsTheStoredBest) {
  // A hit of 200 exceeds the user's 100 health, so the first one that lands ends the game.
  CalmBot(*bot, 200);
  run.prefs->SetInt("bestScoreBoxing", 5);
  std::vector<BoxingSceneStatus> statuses;
  auto watch = scene->PropertyChanged.Connect([&](IBindingNotify*, const PropertyChangedExtendedEventArgs& e) {
    if (e.PropertyName == "CurrentBoxingSceneStatus") statuses.push_back(e.NewValue.As<BoxingSceneStatus>());
  });
  StartAndPlay();
  // Drops the countdown and playing statuses, so that the list holds just what the knock-out
  // brings.
  statuses.clear();
  // The bot waits 10 s before its combo; the other 3 s leave time for the hit to land.
  ASSERT_TRUE(StepUntil([&] { return user->KnockedOut(); }, 13));
  // Both statuses are there as soon as the knock-out is seen, with no frame stepped between the
  // wait and this check.
  EXPECT_EQ(statuses, (std::vector<BoxingSceneStatus>{BoxingSceneStatus::Lost, BoxingSceneStatus::TimesUp}));
  EXPECT_FALSE(match->MatchRunning());
  EXPECT_TRUE(Played(3));
  EXPECT_EQ(match->BestScoreText(), "popup.games.boxe.result.score 5");
  EXPECT_EQ(run.prefs->GetInt("bestScoreBoxing"), 5);  // a game of 0 knock-outs stores nothing
  ASSERT_TRUE(StepUntil([&] { return !user->KnockedOut(); }, 1));
  EXPECT_EQ(State(*user), "lose_game");
  EXPECT_EQ(State(*bot), "win_game");
  // The clock stands and nothing plays on.
  const float left = match->CurrentTimeInSeconds();
  Player().Step(100);
  EXPECT_EQ(match->CurrentTimeInSeconds(), left);
  EXPECT_FALSE(bot->Playing());
}

TEST_F(BoxingMatch, ABetterGameStoresItsBestUnderTheSignedInProfileAndCountsTheProgressKey) {
  profile_tests::Saved(*run.scene.profiles, "7", "Boxer");
  run.scene.profiles->LoadProfile("7");
  run.prefs->SetInt("bestScoreBoxing", 9);  // another key: the shared one stays apart
  // The damage holds for both levels, so the harder bot of the second round ends the game with its
  // first landed hit, leaving a score of 1.
  CalmBot(*bot, 200);
  user->fields.superHitDamage = 150;
  StartAndPlay();
  ASSERT_TRUE(StepUntil([&] { return user->CanSuperHit(); }, 3));
  user->StartHit(false);
  user->StartHit(true);
  ASSERT_TRUE(StepUntil([&] { return match->KOs() == 1; }, 3));
  // The limit has to cover the banner, the new countdown and another 10 s of waiting by the bot.
  ASSERT_TRUE(StepUntil([&] { return Status() == BoxingSceneStatus::TimesUp; }, 20));
  // A signed-in profile adds its id to the key. The 1 is a best under that key, although the
  // shared key holds 9.
  EXPECT_EQ(BoxingGameManager::BestScoreKey(), "bestScoreBoxing_7");
  EXPECT_EQ(run.prefs->GetInt("bestScoreBoxing_7"), 1);
  EXPECT_EQ(run.prefs->GetInt("bestScoreBoxing"), 9);
  EXPECT_EQ(run.scene.strings->GetStringValue("Boxing_BestScore"), 1u);
  EXPECT_EQ(match->BestScoreText(), "popup.games.boxe.result.score 1");
  // A new game starts afresh: score, level and healths reset.
  match->StartMatch();
  ASSERT_TRUE(StepUntil([&] { return Status() == BoxingSceneStatus::Playing; }, 3));
  EXPECT_EQ(match->KOs(), 0u);
  EXPECT_EQ(bot->CurrentLevel(), 0);
  EXPECT_FLOAT_EQ(user->EntityHealth(), 100);
  EXPECT_FLOAT_EQ(bot->EntityHealth(), 100);
}

TEST_F(BoxingMatch, APauseHoldsTheClockTheFightersAndTheChargeUntilResumed) {
  CalmBot(*bot);
  StartAndPlay();
  user->StartHit(false);
  // Taken before the pause, because the animator's own speed drops to 0 and has to come back to
  // exactly this value.
  const float speed = user->AnimatorSpeed();
  match->PauseMatch();
  EXPECT_EQ(user->fields.animator->speed(), 0);
  EXPECT_EQ(bot->fields.animator->speed(), 0);
  EXPECT_TRUE(leftButton->freeze());
  EXPECT_TRUE(rightParticles->freeze());
  const float clock = match->CurrentTimeInSeconds();
  // Two hundred frames are 4 s, twice the time of a charge, so a clock or charge that still ran
  // would show.
  Player().Step(200);
  EXPECT_EQ(match->CurrentTimeInSeconds(), clock);
  EXPECT_EQ(user->EntityStatus(), BoxingEntityStatus::LeftHit);  // the hit stands where it was
  EXPECT_FALSE(user->CanSuperHit());                             // 4 s went by: the charge stood
  // Actions are refused while paused.
  user->Parry(true);
  bot->StartHit(false);
  EXPECT_EQ(user->EntityStatus(), BoxingEntityStatus::LeftHit);
  match->UnPauseMatch();
  EXPECT_EQ(user->fields.animator->speed(), speed);
  EXPECT_FALSE(leftButton->freeze());
  EXPECT_FALSE(rightParticles->freeze());
  ASSERT_TRUE(StepUntil([&] { return user->EntityStatus() == BoxingEntityStatus::None; }, 1));
  EXPECT_LT(match->CurrentTimeInSeconds(), clock);
  ASSERT_TRUE(StepUntil([&] { return user->CanSuperHit(); }, 2.5));
}

TEST_F(BoxingMatch, TimeUpWithTheUserStandingStartsANewMatchWithTheSameScoreLevelAndHealths) {
  CalmBot(*bot);
  // Shorter than the bot's 10 s wait, so time runs out before any hit can change the healths.
  match->fields.matchDurationInSeconds = 3;
  StartAndPlay();
  // Values other than the full 100, so that a reset between matches would be noticed.
  user->EntityHealth(70);
  bot->EntityHealth(55);
  ASSERT_TRUE(StepUntil([&] { return match->Transitioning(); }, 4));
  EXPECT_TRUE(Played(4));
  EXPECT_FALSE(match->MatchRunning());
  // 2000 ms of real time, then the countdown again.
  int frames = 0;
  // The wait of 2000 ms at 20 ms a frame makes 100 frames; the limit of 200 keeps the loop from
  // running on.
  while (Status() == BoxingSceneStatus::Playing && frames < 200) {
    Player().Step();
    ++frames;
  }
  EXPECT_EQ(frames, 100);
  EXPECT_EQ(Status(), BoxingSceneStatus::Countdown);
  ASSERT_TRUE(StepUntil([&] { return Status() == BoxingSceneStatus::Playing; }, 2));
  EXPECT_EQ(match->KOs(), 0u);
  EXPECT_EQ(bot->CurrentLevel(), 0);
  EXPECT_FLOAT_EQ(user->EntityHealth(), 70);
  EXPECT_FLOAT_EQ(bot->EntityHealth(), 55);
  EXPECT_NEAR(match->CurrentTimeInSeconds(), 3, 0.05);
  EXPECT_FALSE(run.prefs->HasKey("bestScoreBoxing"));
}

// --- Mended faults ------------------------------------------------------------------------------

TEST_F(BoxingMatch, ATapRefusedWhileInActionLeavesTheRunningActionToBeStopped) {
  CalmBot(*bot);
  StartAndPlay();
  user->StartHit(false);
  // Ten frames are 0.2 s, which is inside the left hit's 0.5 s.
  Player().Step(10);
  user->StartHit(true);  // refused: the left hit still runs
  EXPECT_EQ(user->EntityStatus(), BoxingEntityStatus::LeftHit);
  match->CheckHit(*bot, 20, false);  // an unparried bot hit stops the left hit
  EXPECT_FALSE(user->InAction());
  user->StartHit(true);
  EXPECT_EQ(user->EntityStatus(), BoxingEntityStatus::RightHit);
  // The stopped left hit would have set None 0.5 s after it began, in the middle of the new hit.
  Player().Step(20);
  EXPECT_EQ(user->EntityStatus(), BoxingEntityStatus::RightHit);
}

TEST_F(BoxingMatch, ASuperHitChoiceDroppedInActionDoesNotFireLaterWithoutACharge) {
  CalmBot(*bot);
  StartAndPlay();
  // Sets the charge by hand, which saves the 2 s wait. The parry after it makes the user busy, so
  // the chosen super hit cannot start.
  user->CanSuperHit(true);
  user->Parry(false);
  user->StartHit(false);
  user->StartHit(true);
  // Four frames are 0.08 s, longer than the 0.05 s in which taps are gathered, so the choice has
  // been handled by now.
  Player().Step(4);
  EXPECT_FALSE(user->SuperHitChosen());  // dropped with its hit
  user->CanSuperHit(false);
  ASSERT_TRUE(StepUntil([&] { return !user->InAction(); }, 1));
  user->StartHit(false);
  EXPECT_EQ(user->EntityStatus(), BoxingEntityStatus::LeftHit);
  Player().Step(30);
  // The bot is not stunned, so a normal hit takes nothing from it. A lower health here would mean
  // that a super hit had landed.
  EXPECT_FLOAT_EQ(bot->EntityHealth(), 100);
  EXPECT_FALSE(user->InSuperHit);
}

TEST_F(BoxingMatch, ClearingTheChargeClearsAStandingSuperHitChoice) {
  CalmBot(*bot);
  StartAndPlay();
  user->CanSuperHit(true);
  user->Parry(false);  // busy, so the two taps choose and are dropped
  user->StartHit(false);
  user->StartHit(true);
  Player().Step(4);
  // Whatever the taps left behind, a choice must not outlast its charge, or a later single tap
  // could turn into a super hit.
  user->CanSuperHit(false);
  EXPECT_FALSE(user->SuperHitChosen());
}

TEST_F(BoxingMatch, AParryWithNoRecoveryTimePlaysItsSecondClipAtItsOwnPace) {
  // The parry's animation alone, started by its status: the second clip fills the recovery time.
  for (const auto& [recovery, speed] : {std::pair{0.0f, 1.0f}, std::pair{-0.5f, 1.0f}, std::pair{0.2f, 1.5f}}) {
    SCOPED_TRACE(recovery);
    user->fields.parryRecoveryDelay = recovery;
    user->SetAnimation("None");
    user->EntityStatus(BoxingEntityStatus::RightParry);
    EXPECT_FLOAT_EQ(user->AnimatorSpeed(), 3);  // the first clip: 0.3 s at 10 guard moves a second
    ASSERT_TRUE(StepUntil([&] { return State(*user) == "ParryRightDX2"; }, 1));
    EXPECT_FLOAT_EQ(user->AnimatorSpeed(), speed);
    // Checks the animator too, since the user's stored speed could be right without having reached
    // it.
    EXPECT_FLOAT_EQ(user->fields.animator->speed(), speed);
    // Twenty frames are 0.4 s, enough for the 0.3 s clip to finish at speed 1 before the next case
    // begins.
    Player().Step(20);
  }
}

}  // namespace
}  // namespace boxing_tests
