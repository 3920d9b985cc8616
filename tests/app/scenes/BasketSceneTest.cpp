#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/games/BindableGamesPopupManager.h"
#include "app/games/basket/BasketGameManager.h"
#include "app/games/basket/BasketHoldButton.h"
#include "app/games/basket/BasketLifeController.h"
#include "app/games/basket/BasketManager.h"
#include "app/scenes/SceneCatalog.h"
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

namespace {

// The component T on the scene object named `name`.
template <class T>
T* On(const std::string& name) {
  for (T* component : engine::CurrentWorld().FindObjectsOfType<T>(true))
    if (component->GetSceneObject().Name() == name) return component;
  return nullptr;
}

TEST(BasketSceneTest, TheBuiltSceneThrowsWithItsControlsPausesAndLeavesForTheHomePage) {
  profile_tests::Device device;
  engine::TestPlayer player{0.02};
  platform::Services::Register<platform::IAppFolders>(
      std::make_shared<profile_tests::DeviceFolders>(device, platform::DesktopAppFolders::BuildTreeAssets()));
  platform::Services::Register<platform::IPreferenceStore>(
      std::make_shared<platform::SqlitePreferenceStore>(device.root / "prefs.sqlite"));
  platform::Services::Register<platform::IBleCentral>(std::make_shared<platform::SimulatedRobot>());
  platform::Services::Register<platform::IRuntimePermissions>(std::make_shared<platform::ScriptedPermissions>());
  testing_support::LogWatcher log;
  player.Boot(quor::BuildSceneList());
  player.Step(2);
  engine::SceneManager::LoadScene("Basket");
  player.Step(2);
  ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Basket");
  auto* game = quor::BasketGameManager::Instance();
  auto* shell = quor::BasketManager::Instance();
  auto* lives = engine::FindObjectOfType<quor::BasketLifeController>();
  auto* popup = engine::FindObjectOfType<quor::BindableGamesPopupManager>();
  auto* charge = On<quor::BasketHoldButton>("Charge and throw");
  ASSERT_TRUE(game && shell && lives && popup && charge);
  EXPECT_TRUE(shell->IsBasketLoaded());
  ASSERT_NE(game->ActiveHoop(), nullptr);

  // A charge held for half a second and let go throws; the result is a point or a life.
  charge->fields.onPress.Invoke();
  player.StepSeconds(0.5);
  charge->fields.onRelease.Invoke();
  EXPECT_TRUE(game->BallThrown());
  ASSERT_TRUE(player.StepUntil([&] { return !game->BallThrown(); }, 400));
  EXPECT_EQ(game->Score() + lives->LifeLeft(), game->Score() == 1 ? 4 : 2);

  // The pause button opens the pause screen; its one button closes it.
  auto* pause = On<engine::Button>("Pause");
  ASSERT_NE(pause, nullptr);
  pause->onClick.Invoke();
  EXPECT_TRUE(popup->IsPopupOpen());
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::PAUSE);
  auto* confirm = On<engine::Button>("Popup confirm");
  ASSERT_NE(confirm, nullptr);
  EXPECT_TRUE(confirm->GetSceneObject().ActiveInHierarchy());
  confirm->onClick.Invoke();
  player.Step(2);
  EXPECT_FALSE(popup->IsPopupOpen());

  // The back button asks, and yes goes home.
  auto* back = On<engine::Button>("Back");
  ASSERT_NE(back, nullptr);
  back->onClick.Invoke();
  EXPECT_EQ(popup->GameIndex(), quor::GameIndex::EXIT);
  confirm->onClick.Invoke();
  ASSERT_TRUE(player.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 100));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
