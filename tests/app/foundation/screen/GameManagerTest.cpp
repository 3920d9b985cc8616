/*
 * Drives GameManager's orientation routines and its start-up against a simulated screen, frame by
 * frame. A test first calls UseScreen, which puts a RecordingScreen into the player's context
 * store as the screen driver, then calls a static GameManager routine and steps the player until
 * the returned task completes. The routines and the engine's Screen reach that driver through the
 * store, so UseScreen has to come first. Afterwards the recorded requests, the rotation
 * permissions and the screen's size show what the routine did.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/foundation/screen/GameManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Screen.h"
#include "engine/ui/SimulatedScreen.h"
#include "support/LogWatcher.h"

using engine::ScreenOrientation;
using quor::GameManager;

namespace {

// The simulated screen, with every orientation request written down.
class RecordingScreen : public engine::ScreenDriver {
 public:
  RecordingScreen(int width, int height) : screen(width, height, 160) {}

  int Width() const override { return screen.Width(); }
  int Height() const override { return screen.Height(); }
  float Dpi() const override { return screen.Dpi(); }
  ScreenOrientation CurrentOrientation() const override { return screen.CurrentOrientation(); }
  ScreenOrientation RequestedOrientation() const override { return screen.RequestedOrientation(); }
  // Every call is noted, also one that repeats the orientation already requested, so a test can
  // compare the exact sequence and not just the last request.
  void RequestOrientation(ScreenOrientation o) override {
    requests.push_back(o);
    screen.RequestOrientation(o);
  }
  bool AutorotateAllowed(ScreenOrientation o) const override { return screen.AutorotateAllowed(o); }
  // Permission changes pass through without being noted; tests read only their end state, through
  // Allowed.
  void AllowAutorotate(ScreenOrientation o, bool allowed) override { screen.AllowAutorotate(o, allowed); }
  int SleepTimeoutSeconds() const override { return screen.SleepTimeoutSeconds(); }
  void SleepTimeoutSeconds(int seconds) override { screen.SleepTimeoutSeconds(seconds); }

  // Allowed for automatic rotation: portrait, upside down, landscape left, landscape right.
  std::vector<bool> Allowed() const {
    return {AutorotateAllowed(ScreenOrientation::Portrait), AutorotateAllowed(ScreenOrientation::PortraitUpsideDown),
            AutorotateAllowed(ScreenOrientation::LandscapeLeft), AutorotateAllowed(ScreenOrientation::LandscapeRight)};
  }

  // Public so that a test can work the simulation directly, as with TurnDelayFrames and
  // RotateDevice, without adding to the requests.
  engine::SimulatedScreen screen;
  std::vector<ScreenOrientation> requests;
};

class GameManagerTest : public ::testing::Test {
 protected:
  // The store holds the shared pointer, while the member and the returned reference only borrow
  // it. Both belong to the latest call: once UseScreen runs again, a reference from an earlier
  // call must no longer be used.
  RecordingScreen& UseScreen(int width, int height) {
    auto made = std::make_shared<RecordingScreen>(width, height);
    screen = made.get();
    player.Context().Store().Set<engine::ScreenDriver>(made);
    return *made;
  }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  RecordingScreen* screen = nullptr;
};

constexpr auto P = ScreenOrientation::Portrait;
constexpr auto L = ScreenOrientation::LandscapeLeft;
constexpr auto Auto = ScreenOrientation::AutoRotation;

// The two flags are the arguments of the routine and the size is that of the screen before the
// call; the other fields are expectations. The list of allowed orientations is in the order of
// RecordingScreen::Allowed.
struct OrientationCase {
  const char* what;
  int width, height;
  bool portrait, landscape;
  std::vector<ScreenOrientation> requests;
  std::vector<bool> allowed;
  bool completesWithinTheCall;
  int finalWidth;
};

TEST_F(GameManagerTest, TheRoutineForcesATurnOnlyWhenTheCurrentShapeIsNotAllowed) {
  // On a 1080 x 1920 screen with landscape only, the shape is not allowed: the routine requests L,
  // waits until the width is 1920 and then requests Auto. On 1920 x 1080 the shape already fits,
  // so Auto is the one request. A square screen counts as both shapes and is never forced. Upside
  // down stays forbidden in each row, even where portrait is allowed.
  const OrientationCase cases[] = {
      {"landscape only on a portrait screen",
       1080,
       1920,
       false,
       true,
       {L, Auto},
       {false, false, true, true},
       false,
       1920},
      {"landscape only on a landscape screen", 1920, 1080, false, true, {Auto}, {false, false, true, true}, true, 1920},
      {"both on a portrait screen", 1080, 1920, true, true, {Auto}, {true, false, true, true}, true, 1080},
      {"both on a landscape screen", 1920, 1080, true, true, {Auto}, {true, false, true, true}, true, 1920},
      {"portrait only on a landscape screen",
       1920,
       1080,
       true,
       false,
       {P, Auto},
       {true, false, false, false},
       false,
       1080},
      {"portrait only on a square screen", 1000, 1000, true, false, {Auto}, {true, false, false, false}, true, 1000},
      {"landscape only on a square screen", 1000, 1000, false, true, {Auto}, {false, false, true, true}, true, 1000},
  };
  // The rows share one player and one log, but each gets a new screen, so its request list starts
  // empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UseScreen(c.width, c.height);
    auto task = GameManager::SetScreenOrientationAsync(c.portrait, c.landscape);
    // Checked before any step: where no turn is needed, the task must be complete when the call
    // returns.
    EXPECT_EQ(task.IsCompleted(), c.completesWithinTheCall);
    // The limit ends the loop if the turn never comes, and the assertion stops the test before the
    // result of an unfinished task is read.
    ASSERT_TRUE(player.StepUntil([&] { return task.IsCompleted(); }, 10));
    EXPECT_TRUE(task.Result());
    EXPECT_EQ(screen->requests, c.requests);
    EXPECT_EQ(screen->Allowed(), c.allowed);
    EXPECT_EQ(screen->Width(), c.finalWidth);
    EXPECT_EQ(screen->RequestedOrientation(), Auto);
  }
  // The time limit's warning contains this word, so its absence after the loop shows that no row
  // got through by running out of time.
  EXPECT_FALSE(log.HasWarning("within"));
}

TEST_F(GameManagerTest, TheRoutineCompletesOnTheFirstFrameInWhichTheScreenHasTurned) {
  // The delay has to be set before the routine asks for the turn. With 3 frames the task is still
  // open after two steps and completes on the third.
  UseScreen(1080, 1920).screen.TurnDelayFrames(3);
  auto task = GameManager::SetScreenOrientationAsync(false, true);
  player.Step(2);
  EXPECT_FALSE(task.IsCompleted());
  EXPECT_EQ(screen->RequestedOrientation(), L);  // locked while the turn is under way
  player.Step();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_EQ(screen->Width(), 1920);
  EXPECT_EQ(screen->requests, (std::vector<ScreenOrientation>{L, Auto}));
  // Free rotation then follows the device among the landscapes only.
  screen->screen.TurnDelayFrames(0);
  // With the delay back at 0, the orientation can be read right after the device rotates, without
  // a step.
  screen->screen.RotateDevice(ScreenOrientation::LandscapeRight);
  EXPECT_EQ(screen->CurrentOrientation(), ScreenOrientation::LandscapeRight);
  screen->screen.RotateDevice(P);
  EXPECT_EQ(screen->CurrentOrientation(), ScreenOrientation::LandscapeRight);
}

TEST_F(GameManagerTest, AScreenThatNeverTurnsEndsTheWaitAfterTheTimeLimitWithFreeRotationOn) {
  // The delay is far longer than the time limit, so only the limit can end this wait.
  UseScreen(1080, 1920).screen.TurnDelayFrames(1000000);
  auto task = GameManager::SetScreenOrientationAsync(false, true);
  // Stopping 0.1 s short of the limit shows that the routine does not give up early; the few steps
  // that follow carry it over.
  player.StepSeconds(GameManager::kTurnTimeLimitSeconds - 0.1);
  EXPECT_FALSE(task.IsCompleted());
  ASSERT_TRUE(player.StepUntil([&] { return task.IsCompleted(); }, 30));
  // A false result is how the caller learns that the turn never came. The routine still goes on to
  // request Auto and leaves the landscape permissions in place, so the screen does not stay
  // locked.
  EXPECT_FALSE(task.Result());
  EXPECT_TRUE(log.HasWarning("The screen did not turn to landscape within 5 s"));
  EXPECT_EQ(screen->requests, (std::vector<ScreenOrientation>{L, Auto}));
  EXPECT_EQ(screen->Allowed(), (std::vector<bool>{false, false, true, true}));
}

TEST_F(GameManagerTest, NeitherOrientationAllowedIsTakenAsBothWithAWarning) {
  UseScreen(1920, 1080);
  // The expected requests and permissions are those of the row with both orientations allowed on a
  // landscape screen; only the warning differs.
  auto task = GameManager::SetScreenOrientationAsync(false, false);
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.Result());
  EXPECT_EQ(screen->requests, (std::vector<ScreenOrientation>{Auto}));
  EXPECT_EQ(screen->Allowed(), (std::vector<bool>{true, false, true, true}));
  EXPECT_TRUE(log.HasWarning("neither portrait nor landscape"));
}

TEST_F(GameManagerTest, WaitingForAShapeCompletesAtOnceWhenItHoldsAndElseAfterTheTurn) {
  // Width equal to height satisfies both waits, portrait (true) and landscape (false), so neither
  // needs a frame.
  UseScreen(1000, 1000);
  EXPECT_TRUE(GameManager::WaitForOrientationAsync(true).IsCompleted());
  EXPECT_TRUE(GameManager::WaitForOrientationAsync(false).IsCompleted());
  UseScreen(1080, 1920);
  auto task = GameManager::WaitForOrientationAsync(false);
  EXPECT_FALSE(task.IsCompleted());
  // Nothing has asked for a turn yet, so passing frames alone must not complete the wait.
  player.Step(3);
  EXPECT_FALSE(task.IsCompleted());
  screen->screen.RotateDevice(L);  // the user turns the phone; automatic rotation follows
  ASSERT_TRUE(player.StepUntil([&] { return task.IsCompleted(); }, 5));
  EXPECT_EQ(screen->Width(), 1920);
  // The wait only observes: unlike SetScreenOrientationAsync it makes no request of its own, and
  // the turn came from the device.
  EXPECT_TRUE(screen->requests.empty());
}

TEST_F(GameManagerTest, TheManagerKeepsTheScreenAwakeFromItsStart) {
  UseScreen(1920, 1080);
  // Read before the component exists, so that the later change can only come from the manager.
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::SleepTimeout::SystemSetting);
  auto& manager = engine::CreateObject("game").AddComponent<GameManager>();
  // The instance is set as soon as the component is added, whereas the sleep timeout is checked
  // only after the first step.
  EXPECT_EQ(GameManager::Instance(), &manager);
  player.Step();
  EXPECT_EQ(engine::Screen::SleepTimeout(), engine::SleepTimeout::NeverSleep);
}

}  // namespace
