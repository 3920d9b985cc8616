/*
 * Opens the feature scenes that have no tests of their own one by one, checks that the loaded
 * scene has the expected name, and returns to the home scene through its back button.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "app/scenes/BackToHomeButton.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "tests/app/scenes/AppBoot.h"
#include "support/LogWatcher.h"

namespace {

TEST(PlaceholderScenesTest, EveryFeatureSceneOpensWithItsNameAndItsBackButtonReturnsHome) {
  profile_tests::Device device;
  engine::TestPlayer player{0.02};
  testing_support::LogWatcher log;
  scene_tests::BootApp(device, player);
  // Scene 0 is not a feature scene, so the names are matched with build indices from 1.
  int index = 1;
  for (const char* name : quor::kFeatureScenes) {
    SCOPED_TRACE(name);
    // Built scenes have their own tests and their own ways home.
    if (std::string_view(name) == "Boxing" || std::string_view(name) == "Dance" || std::string_view(name) == "Basket" ||
        std::string_view(name) == "Golf" || std::string_view(name) == "Coding") {
      // A skipped scene still uses up its index; without this step the later names would be
      // compared with the wrong scenes.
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
