#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "app/scenes/BackToHomeButton.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace {

TEST(PlaceholderScenesTest, EveryFeatureSceneOpensWithItsNameAndItsBackButtonReturnsHome) {
  profile_tests::Device device;
  engine::TestPlayer player{0.02};
  platform::Services::Register<platform::IAppFolders>(
      std::make_shared<profile_tests::DeviceFolders>(device, platform::DesktopAppFolders::BuildTreeAssets()));
  platform::Services::Register<platform::IBleCentral>(std::make_shared<platform::SimulatedRobot>());
  platform::Services::Register<platform::IRuntimePermissions>(std::make_shared<platform::ScriptedPermissions>());
  testing_support::LogWatcher log;
  player.Boot(quor::BuildSceneList());
  player.Step(2);
  int index = 1;
  for (const char* name : quor::kFeatureScenes) {
    SCOPED_TRACE(name);
    // Built scenes have their own tests and their own ways home.
    if (std::string_view(name) == "Boxing" || std::string_view(name) == "Dance" || std::string_view(name) == "Basket" ||
        std::string_view(name) == "Golf" || std::string_view(name) == "Coding") {
      ++index;
      continue;
    }
    engine::SceneManager::LoadScene(index++);
    player.Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, name);
    auto* back = engine::FindObjectOfType<quor::BackToHomeButton>();
    ASSERT_NE(back, nullptr);
    back->GoHome();
    player.Step(2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Home");
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
