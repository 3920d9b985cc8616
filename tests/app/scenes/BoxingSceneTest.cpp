/*
 * Boots the app's scene list on a simulated device, loads the boxing scene and takes one match
 * from the ready view to the home page. Keys go through the simulated keyboard and need a frame to
 * be read, while view buttons are invoked directly and act at once. The stages depend on their
 * order: each starts from the status, view and clock the one before left behind. Results are read
 * from the scene's status, the match, the user's player and the active flags of the views.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/games/boxing/BoxingBot.h"
#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/BoxingPlayer.h"
#include "app/games/boxing/BoxingSceneManager.h"
#include "app/games/boxing/BoxingViews.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/input/SimulatedKeyboard.h"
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

using namespace Morvane::Quor::Boxing;

// The button named `name` among the children of `view`.
engine::Button* ButtonIn(const engine::Ref<engine::SceneObject>& view, const std::string& name) {
  // An empty reference gives null, which the callers assert on before they invoke the button.
  const engine::SceneObject* o = view.Get();
  if (!o) return nullptr;
  // Only direct children are searched, and the first one with the name decides; a button nested
  // deeper is not found.
  for (engine::Transform* child : o->GetTransform().Children())
    if (child->GetSceneObject().Name() == name) return child->GetSceneObject().GetComponent<engine::Button>();
  return nullptr;
}

// Whether a view is shown.
bool Shown(const engine::Ref<engine::SceneObject>& view) {
  // An empty reference counts as not shown.
  const engine::SceneObject* o = view.Get();
  return o && o->ActiveSelf();
}

TEST(BoxingSceneTest, AGamePlaysByKeysPausesResumesAndLeavesThroughTheExitViewToTheHomePage) {
  profile_tests::Device device;
  engine::TestPlayer player{0.02};
  scene_tests::RegisterDeviceServices(device,
                                      std::make_shared<platform::SqlitePreferenceStore>(device.root / "prefs.sqlite"));
  // The watcher stands before the boot, so the error count at the end covers the boot and both
  // scene changes.
  testing_support::LogWatcher log;
  engine::SimulatedKeyboard& keys = engine::SimulatedKeyboard::Install();
  player.Boot(quor::BuildSceneList());
  player.Step(2);
  // The scene is loaded by its place in the list; the name check below fails if another scene
  // takes that place.
  engine::SceneManager::LoadScene(6);
  player.Step(2);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Boxing");

  auto* scene = BoxingSceneManager::Instance();
  auto* match = BoxingGameManager::Instance();
  auto* views = engine::FindObjectOfType<BoxingViews>();
  ASSERT_TRUE(scene && match && views);
  BoxingPlayer* user = match ? match->HumanPlayer() : nullptr;
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(scene->CurrentBoxingSceneStatus(), BoxingSceneStatus::Popup);
  EXPECT_TRUE(Shown(views->fields.readyView));
  EXPECT_FALSE(Shown(views->fields.exitView));

  // Start from the ready view: the countdown shows, then the match plays.
  engine::Button* start = ButtonIn(views->fields.readyView, "Start");
  ASSERT_NE(start, nullptr);
  start->onClick.Invoke();
  EXPECT_FALSE(Shown(views->fields.readyView));
  ASSERT_TRUE(player.StepUntil([&] { return Shown(views->fields.countdownView); }, 50));
  ASSERT_TRUE(player.StepUntil([&] { return scene->CurrentBoxingSceneStatus() == BoxingSceneStatus::Playing; }, 500));

  keys.Press(engine::KeyCode::LeftArrow);
  player.Step();
  EXPECT_EQ(user->EntityStatus(), BoxingEntityStatus::LeftHit);
  // The punch runs to its end first, so that the parry starts from a player who is not in action.
  ASSERT_TRUE(player.StepUntil([&] { return !user->InAction(); }, 100));
  keys.Press(engine::KeyCode::D);
  player.Step(10);
  EXPECT_EQ(user->EntityStatus(), BoxingEntityStatus::RightParry);

  keys.Press(engine::KeyCode::P);
  player.Step();
  EXPECT_TRUE(match->GamePaused());
  EXPECT_TRUE(Shown(views->fields.pauseView));
  // The match clock counts down. Paused, it must keep exactly this value through 50 frames;
  // resumed, it must fall below it within ten.
  const float clock = match->CurrentTimeInSeconds();
  player.Step(50);
  EXPECT_EQ(match->CurrentTimeInSeconds(), clock);
  keys.Press(engine::KeyCode::P);
  player.Step();
  EXPECT_FALSE(match->GamePaused());
  EXPECT_FALSE(Shown(views->fields.pauseView));
  player.Step(10);
  EXPECT_LT(match->CurrentTimeInSeconds(), clock);

  // Back asks first; "No" stays, "Yes" goes home half a second later.
  keys.Press(engine::KeyCode::Escape);
  player.Step();
  ASSERT_TRUE(Shown(views->fields.exitView));
  engine::Button* no = ButtonIn(views->fields.exitView, "No");
  ASSERT_NE(no, nullptr);
  no->onClick.Invoke();
  EXPECT_FALSE(scene->ShowExitPopup());
  // "No" withdrew the request, so a second Escape has to raise the exit view again before "Yes"
  // can be pressed.
  keys.Press(engine::KeyCode::Escape);
  player.Step();
  engine::Button* yes = ButtonIn(views->fields.exitView, "Yes");
  ASSERT_NE(yes, nullptr);
  yes->onClick.Invoke();
  // The status drops to None at once, while the scene change comes later and has to be waited for.
  EXPECT_EQ(scene->CurrentBoxingSceneStatus(), BoxingSceneStatus::None);
  ASSERT_TRUE(player.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 100));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
