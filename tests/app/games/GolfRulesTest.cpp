/*
 * Plays the golf rules through the real scene: points per stroke count, the loss after six
 * strokes, pause and exit, stored records, the tournament total, popup texts and the way back.
 * Apart from the points table, the tests start on course 1 with the ball at rest. They set the
 * stroke counter or shoot, step frames of 0.02 s, then read the popup, the stored numbers and the
 * shell's section. The sequences wait on popup answers and on game time, so a state is checked
 * only after enough frames have run, and the step limits come from those delays.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/foundation/achievements/AchievementStringsManager.h"
#include "engine/async/Task.h"
#include "tests/app/games/GolfFixture.h"

namespace {

using golf_tests::GolfRun;
using quor::GameIndex;
using quor::GolfSection;

// Inside the table the points are 11 minus the strokes, so 4 strokes give 7. Outside 1 to 6 the
// result is an empty optional, not 0, which keeps "no score" apart from a score of zero.
TEST(GolfPoints, FollowTheTableFromTenForAHoleInOneToFiveForSixStrokesAndNothingOutsideIt) {
  const struct {
    int strokes;
    std::optional<int> points;
  } table[] = {{0, std::nullopt}, {1, 10}, {2, 9}, {3, 8}, {4, 7}, {5, 6}, {6, 5}, {7, std::nullopt}};
  for (const auto& row : table) EXPECT_EQ(quor::GolfGameManager::Points(row.strokes), row.points) << row.strokes;
}

// A course chosen from the list, with the ball resting on its spawn point.
class GolfRules : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so strokes, records and popups of one test do
  // not reach the next.
  GolfRules() { Start(1); }

  // Chooses `course`, counted from 1, as a single round. The picker's icon ids count from 0, so
  // course 3 is chosen with the id "2". The id has to be set before the course is started, and the
  // wait for the ball to rest keeps its drop onto the floor out of the still timing.
  void Start(int course) {
    g.shell->ChangeGolfSection(GolfSection::GOLF_LEVELS);
    g.picker->SelectedIconId(std::to_string(course - 1));
    g.picker->GetCourseStrokes();
    g.game->CourseSelection(false);
    EXPECT_TRUE(g.Settle());
  }
  // Ends the course as the hole trigger (in the hole) or the loss check does, after `strokes`
  // strokes, and waits for its popup.
  void Finish(int strokes, bool inHole) {
    // The counter is set first because the course is scored and stored from it. The wait of 150
    // frames is 3 s, enough for the two seconds that pass before the fail popup.
    g.strokes->Strokes(strokes);
    g.ball->BallInHole(inHole);
    g.game->CourseCompleted(inHole);
    ASSERT_TRUE(g.run.player.StepUntil([&] { return g.popup->IsPopupOpen(); }, 150));
  }
  // Answers the open popup and lets the sequence behind it go on.
  void Answer(bool confirmed) {
    // The answer only completes the popup's wait; the two frames let the code behind it store
    // records and change section before the test looks.
    g.popup->SetResult(confirmed);
    g.run.player.Step(2);
  }
  // Reads the popup, not the rule itself, so it turns true about two seconds after the loss was
  // detected.
  bool Lost() const { return g.popup->IsPopupOpen() && g.popup->GameIndex() == GameIndex::GOLF_FAIL; }

  // Declared before `g`, because members are initialised in declaration order and `g` is built
  // from it.
  profile_tests::Device device;
  GolfRun g{device};
};

// The timer falling back to 0 between 1.9 s and 2.1 s is the sign that the limit of two seconds
// was passed; without that drop it would read about 2.1.
TEST_F(GolfRules, SixStrokesAndTheBallStillForMoreThanTwoSecondsLoseTheCourseWhichStoresSix) {
  g.strokes->Strokes(6);
  g.run.player.StepSeconds(1.9);
  EXPECT_GT(g.game->StillTimer(), 1.8f);
  g.run.player.StepSeconds(0.2);
  EXPECT_EQ(g.game->StillTimer(), 0) << "the loss was detected";
  // The lost sequence shows the fail popup two seconds later.
  g.run.player.StepSeconds(1.9);
  // So far 1.9 + 0.2 + 1.9 = 4.0 s have passed. The loss came just after 2 s and its popup takes
  // two more, so it is due within the next few frames, and 10 frames (0.2 s) are enough.
  EXPECT_FALSE(g.popup->IsPopupOpen());
  ASSERT_TRUE(g.run.player.StepUntil([&] { return Lost(); }, 10));
  EXPECT_EQ(g.popup->Score(), "0<sub>pt</sub>");
  Answer(true);
  // A lost course stores its six strokes as the record, on purpose: it had none.
  EXPECT_EQ(g.run.prefs->GetInt("courseStrokesToComplete1", 0), 6);
  EXPECT_EQ(g.icons[0]->StrokesToCompleteCourse(), 6);
  EXPECT_EQ(g.picker->SelectedCourseStrokes(), 6);
  EXPECT_EQ(g.strokes->Strokes(), 0);
  EXPECT_EQ(g.shell->CurrentGolfSection(), GolfSection::GOLF_LEVELS);
  EXPECT_EQ(g.game->CurrentCourse(), "1/10");
}

// Starts from five strokes so that the real shot is the sixth. The still timer must stay at 0
// while the ball rolls and start only when it stops.
TEST_F(GolfRules, ABallStillRollingAfterTheSixthStrokeKeepsTheCourseOpen) {
  g.strokes->Strokes(5);
  g.pivot->Rotation(engine::Quaternion::Identity());
  g.Shoot(0.6f);
  EXPECT_EQ(g.strokes->Strokes(), 6);
  ASSERT_TRUE(g.run.player.StepUntil([&] { return g.ball->IsBallMoving(); }, 5));
  while (g.ball->IsBallMoving()) {
    EXPECT_EQ(g.game->StillTimer(), 0);
    g.run.player.Step();
  }
  // Measured from the moment the ball stopped: 1.9 s is short of the limit. The remaining 0.1 s
  // and the popup's two seconds fit into the 120 frames (2.4 s) below.
  g.run.player.StepSeconds(1.9);
  EXPECT_FALSE(Lost());
  ASSERT_TRUE(g.run.player.StepUntil([&] { return Lost(); }, 120));
}

// Lets 1.5 s of stillness build up before the pause, so that there is a count to throw away when
// the popup opens.
TEST_F(GolfRules, ThePausePopupStopsTheStillTimerWhichStartsAgainAfterTheResume) {
  g.strokes->Strokes(6);
  g.run.player.StepSeconds(1.5);
  g.game->SetGamePause();
  ASSERT_TRUE(g.popup->IsPopupOpen());
  EXPECT_EQ(g.popup->GameIndex(), GameIndex::PAUSE);
  EXPECT_TRUE(g.game->GamePaused());
  // The frozen ball stands still, yet the course is not lost behind the popup.
  g.run.player.StepSeconds(5);
  EXPECT_EQ(g.game->StillTimer(), 0);
  EXPECT_EQ(g.popup->GameIndex(), GameIndex::PAUSE);
  Answer(true);
  EXPECT_TRUE(g.game->GamePaused()) << "for 0.4 s after the popup closed";
  g.run.player.StepSeconds(0.4);
  EXPECT_FALSE(g.game->GamePaused());
  // The timer counts from zero again: 1.5 s more do not lose the course, a full 2 s do.
  g.run.player.StepSeconds(1.5);
  EXPECT_FALSE(g.popup->IsPopupOpen());
  ASSERT_TRUE(g.run.player.StepUntil([&] { return Lost(); }, 200));
}

// Five seconds would cover the still limit and the popup delay together, so the 6 s in the menu
// would bring out a fail sequence that had survived the exit.
TEST_F(GolfRules, AConfirmedExitDuringTheLastRollLosesNothingAndRunsNoFailSequenceInTheMenu) {
  g.strokes->Strokes(6);
  g.run.player.StepSeconds(1.5);
  g.shell->GoBackButtonPressed();
  ASSERT_TRUE(g.popup->IsPopupOpen());
  EXPECT_EQ(g.popup->GameIndex(), GameIndex::EXIT);
  g.run.player.StepSeconds(3);
  EXPECT_EQ(g.popup->GameIndex(), GameIndex::EXIT);
  Answer(true);
  EXPECT_EQ(g.shell->CurrentGolfSection(), GolfSection::GOLF_MENU);
  g.run.player.StepSeconds(6);
  EXPECT_FALSE(g.popup->IsPopupOpen()) << "no fail popup in the menu";
  EXPECT_EQ(g.run.prefs->GetInt("courseStrokesToComplete1", 0), 0) << "no record stored";
  EXPECT_EQ(g.strokes->Strokes(), 6) << "the strokes stay until the next course is chosen";
}

// The speed is read right before the back button, with no frame between, so it is the one the
// pause has to keep.
TEST_F(GolfRules, ADeclinedExitResumesTheRollWithItsVelocity) {
  g.pivot->Rotation(engine::Quaternion::Identity());
  g.Shoot(0.5f);
  g.run.player.Step(3);
  const engine::Vector3 rolling = g.ball->GetComponent<engine::Rigidbody>()->Velocity();
  g.shell->GoBackButtonPressed();
  ASSERT_EQ(g.popup->GameIndex(), GameIndex::EXIT);
  g.run.player.StepSeconds(1);
  // The answer resumes the ball at once with the velocity it had.
  g.popup->SetResult(false);
  // Compared before any further frame: the body has drag, so one physics step would already change
  // the speed and break the exact match.
  EXPECT_EQ(g.ball->GetComponent<engine::Rigidbody>()->Velocity().z, rolling.z);
  g.run.player.Step(2);
  EXPECT_EQ(g.shell->CurrentGolfSection(), GolfSection::GOLF_COURSE);
  EXPECT_TRUE(g.ball->IsBallMoving());
}

// Two separate reasons for refusal are tried in turn. Settling in between ends the shot, so the
// second half depends on the ball being in the hole alone.
TEST_F(GolfRules, BackAndPauseAreRefusedWhileAShotRunsOrTheBallIsInTheHole) {
  g.ball->ThrowPower(0.5f);
  g.ball->BallHit();
  ASSERT_TRUE(g.ball->busyHitting());
  g.shell->GoBackButtonPressed();
  g.game->SetGamePause();
  EXPECT_FALSE(g.popup->IsPopupOpen()) << "a shot under way";
  ASSERT_TRUE(g.Settle());
  g.ball->BallInHole(true);
  g.shell->GoBackButtonPressed();
  g.game->SetGamePause();
  EXPECT_FALSE(g.popup->IsPopupOpen()) << "the ball in the hole";
  EXPECT_FALSE(g.game->GamePaused());
}

// The rounds run in order against one stored record: 4 is stored first, the lost round with 6 does
// not beat it, 2 replaces it, and 5 leaves the 2 in place.
TEST_F(GolfRules, ACourseRecordIsTheFewestStrokesEverUnderTheSignedInProfilesKey) {
  profile_tests::Saved(*g.run.scene.profiles, "1700000000", "Ada");
  // Loaded before the rounds are played, since the profile's id becomes the end of the record's
  // key.
  g.run.scene.profiles->LoadProfile("1700000000");
  Start(3);
  const struct {
    int strokes;
    bool inHole;
    int record;
  } rounds[] = {{4, true, 4}, {6, false, 4}, {2, true, 2}, {5, true, 2}};
  for (const auto& r : rounds) {
    SCOPED_TRACE(r.strokes);
    Start(3);
    Finish(r.strokes, r.inHole);
    EXPECT_EQ(g.popup->GameIndex(), r.inHole ? GameIndex::GOLF_SUCCESS : GameIndex::GOLF_FAIL);
    Answer(true);
    EXPECT_EQ(g.run.prefs->GetInt("courseStrokesToComplete3_1700000000", 0), r.record);
    EXPECT_EQ(g.icons[2]->StrokesToCompleteCourse(), r.record);
  }
  EXPECT_EQ(g.run.prefs->GetInt("courseStrokesToComplete3", 0), 0) << "nothing under the shared key";
  // The icon reads the profile's record when it loads.
  g.icons[2]->StrokesToCompleteCourse(7);
  // The icon was just given a wrong 7, so reading 2 afterwards shows that the value came from
  // storage and not from what the icon held.
  g.icons[2]->LoadRecord();
  EXPECT_EQ(g.icons[2]->StrokesToCompleteCourse(), 2);
  EXPECT_TRUE(g.icons[2]->IsCourseUnlock());
}

// One stroke on the first course and three on the second give 10 + 8 = 18 points in each case;
// only the best total stored beforehand differs. A stored 30 stays and brings no message, while a
// missing one becomes 18.
TEST_F(GolfRules, ATournamentAddsThePointsOfItsCoursesAndKeepsTheBestTotal) {
  profile_tests::Saved(*g.run.scene.profiles, "1700000000", "Ada");
  g.run.scene.profiles->LoadProfile("1700000000");
  // Ends the tournament after two courses instead of playing through the ten.
  g.game->fields.debugNumberOfCourses = 2;
  const struct {
    std::optional<int> stored;  // the best total before
    int best;
    const char* message;
    bool again;
  } cases[] = {
      {std::nullopt, 18, "popup.games.golf.result.message1", true},
      {30, 30, "", false},
      {18, 18, "popup.games.golf.result.message1", false},  // equal to a best it did not beat
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.best);
    if (c.stored) g.run.prefs->SetInt("GolfBestScore_1700000000", *c.stored);
    g.game->CourseSelection(true);
    EXPECT_EQ(g.game->CourseIndex(), 1);
    EXPECT_EQ(g.shell->CurrentGolfSection(), GolfSection::GOLF_COURSE);
    Finish(1, true);
    EXPECT_EQ(g.popup->Score(), "10<sub>pt</sub>");
    Answer(true);
    EXPECT_EQ(g.game->CourseIndex(), 2);
    EXPECT_EQ(g.game->CurrentCourse(), "2/10");
    ASSERT_TRUE(g.Settle());
    // The position proves that the ball itself was moved, not just the course number.
    EXPECT_NEAR(g.ball->GetTransform().Position().x, quor::GolfCourses::kSpacing, 0.01f) << "on course 2";
    Finish(3, true);
    Answer(true);
    ASSERT_TRUE(g.run.player.StepUntil([&] { return g.popup->IsPopupOpen(); }, 50));
    EXPECT_EQ(g.popup->GameIndex(), GameIndex::GOLF);
    EXPECT_EQ(g.popup->Score(), "18");
    EXPECT_EQ(g.popup->BestScore(), std::to_string(c.best));
    EXPECT_EQ(g.popup->Message(), c.message);
    EXPECT_EQ(g.run.prefs->GetInt("GolfBestScore_1700000000", -1), c.best);
    // The best total is also written to the achievement strings, where it has to agree with the
    // stored one.
    EXPECT_EQ(g.run.scene.strings->Table().Find("Golf_Tourney_BestScore").value_or(0), static_cast<unsigned>(c.best));
    Answer(c.again);
    // The total is cleared by either answer, so a replay starts from zero.
    EXPECT_EQ(g.game->FinalScore(), 0);
    if (c.again) {
      EXPECT_EQ(g.game->CourseIndex(), 1);
      EXPECT_EQ(g.shell->CurrentGolfSection(), GolfSection::GOLF_COURSE);
    } else {
      EXPECT_EQ(g.shell->CurrentGolfSection(), GolfSection::GOLF_MENU);
    }
  }
  // Tournament rounds also count towards the record of each course, here 1 and 3 strokes.
  EXPECT_EQ(g.run.prefs->GetInt("courseStrokesToComplete1_1700000000", 0), 1);
  EXPECT_EQ(g.run.prefs->GetInt("courseStrokesToComplete2_1700000000", 0), 3);
}

TEST_F(GolfRules, TheGolfPopupsShowTheirArguments) {
  // One popup: how to open it and the texts it must then show. An empty string means the field
  // must be blank, which also catches text left over from the row before.
  struct Row {
    const char* name;
    std::function<void()> open;
    GameIndex index;
    const char *title, *message, *score, *bottom, *best, *confirm, *cancel;
  };
  // Exit and pause are opened as the player would; the result popups are called directly with
  // their numbers. Their tasks are let go with Forget, since the test gives the answers itself. In
  // the tournament rows the first number is the best and the second the score, and the message
  // appears only where the two are equal.
  const Row rows[] = {
      {"exit", [&] { g.shell->GoBackButtonPressed(); }, GameIndex::EXIT, "popup.games.golf.back.title",
       "popup.games.golf.back.message", "", "", "", "popup.games.basket.back.yes", "popup.games.basket.back.no"},
      {"pause", [&] { g.game->SetGamePause(); }, GameIndex::PAUSE, "popup.games.golf.pause.message", "", "", "", "",
       "popup.games.golf.pause.continue", ""},
      {"course success", [&] { engine::Forget(g.shell->ShowEndCoursePopup(9, 2)); }, GameIndex::GOLF_SUCCESS, "", "",
       "9<sub>pt</sub>", "popup.games.golf.course.strokes", "2", "popup.games.golf.course.continue", ""},
      {"course fail", [&] { engine::Forget(g.shell->ShowEndCoursePopup()); }, GameIndex::GOLF_FAIL, "", "",
       "0<sub>pt</sub>", "", "", "popup.games.golf.course.continue", ""},
      {"tournament best", [&] { engine::Forget(g.shell->ShowEndGolfGamePopup(42, 42)); }, GameIndex::GOLF,
       "popup.games.golf.result.title", "popup.games.golf.result.message1", "42", "popup.games.golf.result.message2",
       "42", "popup.games.golf.result.play", "popup.games.golf.result.exit"},
      {"tournament below the best", [&] { engine::Forget(g.shell->ShowEndGolfGamePopup(50, 42)); }, GameIndex::GOLF,
       "popup.games.golf.result.title", "", "42", "popup.games.golf.result.message2", "50",
       "popup.games.golf.result.play", "popup.games.golf.result.exit"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.open();
    ASSERT_TRUE(g.popup->IsPopupOpen());
    EXPECT_EQ(g.popup->GameIndex(), row.index);
    EXPECT_EQ(g.popup->Header(), "popup.games.golf.header");
    EXPECT_EQ(g.popup->Title(), row.title);
    EXPECT_EQ(g.popup->Message(), row.message);
    EXPECT_EQ(g.popup->Score(), row.score);
    EXPECT_EQ(g.popup->BottomMessage(), row.bottom);
    EXPECT_EQ(g.popup->BestScore(), row.best);
    EXPECT_EQ(g.popup->Confirm(), row.confirm);
    EXPECT_EQ(g.popup->Cancel(), row.cancel);
    // Declined, so the exit popup keeps the course.
    Answer(false);
    // The pause lasts 0.4 s beyond its popup, so half a second lets it run out before the next row
    // opens.
    g.run.player.StepSeconds(0.5);
    EXPECT_FALSE(g.popup->IsPopupOpen());
  }
}

// The button depends on the section: the list leads to the menu at once, the menu leaves the scene
// after a delay.
TEST_F(GolfRules, BackLeadsFromTheCourseListToTheMenuAndFromTheMenuHomeToTheGamesSection) {
  g.shell->ChangeGolfSection(GolfSection::GOLF_LEVELS);
  g.shell->GoBackButtonPressed();
  EXPECT_EQ(g.shell->CurrentGolfSection(), GolfSection::GOLF_MENU);
  g.shell->GoBackButtonPressed();
  g.run.player.StepSeconds(0.45);
  EXPECT_EQ(g.shell->CurrentGolfSection(), GolfSection::GOLF_MENU) << "the way home waits 0.5 s";
  EXPECT_TRUE(g.shell->IsGolfLoaded());
  // The games section is named for the home page, and scene 0 replaces this one (the new scene's
  // home page reads the section at its start-up, in the next frame).
  const engine::Ref<quor::GolfManager> leaving(g.shell);
  // The shell is destroyed with its scene, so the wait watches a Ref, which turns false then; the
  // raw pointer `g.shell` must not be used from here on.
  ASSERT_TRUE(g.run.player.StepUntil([&] { return !leaving; }, 20)) << "the scene is replaced";
  EXPECT_EQ(quor::MainPageManager::startingSectionOverride(), quor::MenuSections::GamesSelection);
}

}  // namespace
