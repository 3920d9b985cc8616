/*
 * Boots the whole app, opens the golf scene by name and plays through its screens. The tests find
 * controls by object name and invoke their click, press and release events directly, then read the
 * outcome from the golf managers and from which objects are active. Frames run only when the
 * player is stepped, so a few of them often pass between an action and its check. A record that
 * the scene should find has to be in the preferences before OpenGolf.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/games/BindableGamesPopupManager.h"
#include "app/games/basket/BasketHoldButton.h"
#include "app/games/golf/GolfBallManager.h"
#include "app/games/golf/GolfCoursesScoreManager.h"
#include "app/games/golf/GolfGameManager.h"
#include "app/games/golf/GolfManager.h"
#include "app/games/golf/GolfStokesLeftController.h"
#include "app/scenes/SceneCatalog.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Button.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"
#include "tests/app/scenes/AppBoot.h"

namespace {

using scene_tests::On;

// A missing button and an inactive one both give false, so a false result does not tell which of
// the two it was.
bool Shows(const std::string& name) {
  auto* button = On<engine::Button>(name);
  return button && button->GetSceneObject().ActiveInHierarchy();
}

// The event is invoked without a pointer, so the active check is what keeps a test from pressing a
// hidden button. A failed ASSERT returns from this helper alone; the calling test is marked as
// failed but runs on.
void Click(const std::string& name) {
  auto* button = On<engine::Button>(name);
  ASSERT_NE(button, nullptr) << name;
  ASSERT_TRUE(button->GetSceneObject().ActiveInHierarchy()) << name;
  button->onClick.Invoke();
}

// A device with the app's services; its preference store can take records before the scene opens.
struct GolfDevice {
  // Runs after the default member initializers, so prefs already exists here although it is
  // declared further down.
  GolfDevice() { scene_tests::RegisterDeviceServices(device, prefs); }
  // Boots the app and opens the golf scene.
  void OpenGolf() {
    player.Boot(quor::BuildSceneList());
    player.Step(2);
    engine::SceneManager::LoadScene("Golf");
    player.Step(3);
  }

  // Must stay above prefs: members are initialized in order of declaration, and the store's path
  // is built from device.root.
  profile_tests::Device device;
  engine::TestPlayer player{0.02};
  std::shared_ptr<platform::SqlitePreferenceStore> prefs =
      std::make_shared<platform::SqlitePreferenceStore>(device.root / "prefs.sqlite");
};

TEST(GolfSceneTest, TheBuiltScenePicksACourseShootsWithItsControlsAndLeavesForTheHomePage) {
  GolfDevice device;
  testing_support::LogWatcher log;
  device.OpenGolf();
  engine::TestPlayer& player = device.player;
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Golf");
  auto* shell = quor::GolfManager::Instance();
  auto* game = quor::GolfGameManager::Instance();
  auto* popup = engine::FindObjectOfType<quor::BindableGamesPopupManager>();
  ASSERT_TRUE(shell && game && popup);
  quor::GolfBallManager* ball = game->fields.ball.Get();
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(shell->CurrentGolfSection(), quor::GolfSection::GOLF_MENU);
  EXPECT_TRUE(shell->IsGolfLoaded());

  // The menu leads to the course list, whose picker shows every course open and without record.
  Click("Single course");
  EXPECT_EQ(shell->CurrentGolfSection(), quor::GolfSection::GOLF_LEVELS);
  player.Step(2);
  Click("Course next");
  player.StepSeconds(1);
  auto* picker = game->fields.coursesScoreManager.Get();
  ASSERT_NE(picker, nullptr);
  // Icon ids count from 0 and course numbers from 1: one step from icon 0 selects icon 1, which
  // then opens as course 2 of 10.
  EXPECT_EQ(picker->SelectedIconId(), "1");
  EXPECT_TRUE(picker->IsCoursePlayable());
  // No record was stored on this device, and the picker gives 7 for such a course.
  EXPECT_EQ(picker->SelectedCourseStrokes(), 7);
  Click("Play course");
  EXPECT_EQ(shell->CurrentGolfSection(), quor::GolfSection::GOLF_COURSE);
  EXPECT_EQ(game->CourseIndex(), 2);
  EXPECT_EQ(game->CurrentCourse(), "2/10");
  const auto* body = ball->GetComponent<engine::Rigidbody>();
  // The ball has to come to rest before the shot. The wait has a limit, so a ball that never
  // sleeps fails the test instead of hanging it.
  ASSERT_TRUE(player.StepUntil([&] { return body->IsSleeping(); }, 300));

  // Held, the shot control charges; let go, the ball is hit and the stroke counted.
  auto* shot = On<quor::BasketHoldButton>("Charge and shoot");
  ASSERT_NE(shot, nullptr);
  shot->fields.onPress.Invoke();
  EXPECT_TRUE(ball->Charging());
  player.StepSeconds(0.5);
  shot->fields.onRelease.Invoke();
  EXPECT_FALSE(ball->Charging());
  // Read with no frame stepped since the release, so the ball is still where it was hit and the
  // two values can be compared exactly.
  EXPECT_EQ(ball->LastPosition().x, ball->GetTransform().Position().x) << "the put-back point is saved";
  auto* strokes = game->fields.golfStokesLeftController.Get();
  // The count may follow some frames after the release, hence the wait.
  ASSERT_TRUE(player.StepUntil([&] { return strokes->Strokes() == 1; }, 60));
  player.Step();
  EXPECT_TRUE(ball->IsBallMoving());

  // The aim controls turn the aim while held.
  ASSERT_TRUE(player.StepUntil([&] { return body->IsSleeping(); }, 600));
  auto* left = On<quor::BasketHoldButton>("Aim left");
  ASSERT_NE(left, nullptr);
  // Taken before the press; the later check asks only that the angle changed, not which way it
  // turned.
  const float before = ball->CameraPivot()->EulerAngles().y;
  left->fields.onPress.Invoke();
  player.StepSeconds(0.5);
  left->fields.onRelease.Invoke();
  EXPECT_NE(ball->CameraPivot()->EulerAngles().y, before);

  // Pause and resume, then back: the exit popup, and yes returns to the menu.
  Click("Pause");
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::PAUSE);
  EXPECT_TRUE(Shows("Popup confirm"));
  Click("Popup confirm");
  player.StepSeconds(0.5);
  EXPECT_FALSE(game->GamePaused());
  Click("Course back");
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::EXIT);
  Click("Popup confirm");
  player.Step(2);
  EXPECT_EQ(shell->CurrentGolfSection(), quor::GolfSection::GOLF_MENU);
  player.StepSeconds(0.5);
  Click("Menu back");
  ASSERT_TRUE(player.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 100));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(GolfSceneTest, TheCourseListShowsThePlayButtonAndTheFirstCoursesRecordAsSoonAsItOpens) {
  GolfDevice device;
  // Record keys count from 1, so this belongs to the picker's icon 0.
  device.prefs->SetInt(quor::GolfGameManager::CourseRecordKey(1), 3);
  testing_support::LogWatcher log;
  device.OpenGolf();
  engine::TestPlayer& player = device.player;
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Golf");
  auto* game = quor::GolfGameManager::Instance();
  ASSERT_NE(game, nullptr);
  auto* picker = game->fields.coursesScoreManager.Get();
  ASSERT_NE(picker, nullptr);
  auto* record = On<engine::Transform>("Course record");
  ASSERT_NE(record, nullptr);

  // Opened, the list shows course 1's record and its play button without a move of the selection.
  Click("Single course");
  player.Step(2);
  EXPECT_EQ(picker->SelectedIconId(), "0");
  EXPECT_EQ(picker->SelectedCourseStrokes(), 3);
  EXPECT_TRUE(picker->IsCoursePlayable());
  EXPECT_TRUE(record->GetSceneObject().ActiveInHierarchy());
  EXPECT_TRUE(Shows("Play course"));

  // Back in the menu, a tournament's course sets the shown record to its own (as GetCourseStrokesTest
  // does); opened again, the list shows the selected course's record once more.
  Click("Course next");
  player.StepSeconds(1);
  EXPECT_EQ(picker->SelectedIconId(), "1");
  EXPECT_FALSE(record->GetSceneObject().ActiveInHierarchy()) << "course 2 has no record";
  Click("Levels back");
  player.Step(2);
  // This index counts from 0, so it means course 1 with its record of 3. The selection stays on
  // course 2, and the strokes no longer match it until the list is opened again.
  picker->GetCourseStrokesTest(0);
  EXPECT_EQ(picker->SelectedCourseStrokes(), 3);
  Click("Single course");
  player.Step(2);
  // Back to the value for course 2 without a record; a leftover 3 would mean that opening the list
  // had not refreshed it.
  EXPECT_EQ(picker->SelectedCourseStrokes(), 7);
  EXPECT_FALSE(record->GetSceneObject().ActiveInHierarchy());
  EXPECT_TRUE(Shows("Play course"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
