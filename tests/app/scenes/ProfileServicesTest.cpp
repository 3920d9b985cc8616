/*
 * Tests what the home scene's profile services do at start: sign a stored profile in, forget one
 * that cannot be signed in, and award trophies. HomeRun boots a two-scene app whose first scene
 * only builds these services. A second HomeRun on the same Device stands for the next run, as the
 * preferences file stays with the device.
 */
#include <gtest/gtest.h>

#include "app/foundation/profile/ProfileCreator.h"
#include "app/scenes/ProfileServices.h"
#include "engine/scene/SceneManager.h"
#include "platform/files/DesktopAppFolders.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace {

namespace fs = std::filesystem;
using profile_tests::Device;
using quor::MenuSections;
using testing_support::LogWatcher;

// One run of the app's home scene on a device, with the shipped assets.
struct HomeRun {
  explicit HomeRun(const Device& device) {
    platform::Services::Register<platform::IAppFolders>(
        std::make_shared<profile_tests::DeviceFolders>(device, platform::DesktopAppFolders::BuildTreeAssets()));
    platform::Services::Register<platform::IPreferenceStore>(
        std::make_shared<platform::SqlitePreferenceStore>(device.root / "prefs.sqlite"));
    // Created before Boot, because the messages the tests look for are written while the home
    // scene starts.
    log = std::make_unique<LogWatcher>();
    engine::SceneList scenes;
    scenes.Add("home", [](const engine::Scene&) { quor::BuildProfileServices(); });
    // An empty scene to leave for, so that a test can come back and have the home scene built a
    // second time.
    scenes.Add("other", [](const engine::Scene&) {});
    player.Boot(std::move(scenes));
    player.Step();
  }
  platform::IPreferenceStore& Prefs() { return quor::AppFiles::Preferences(); }
  quor::ProfileManager& Profiles() { return *quor::ProfileManager::Instance(); }

  engine::TestPlayer player;
  std::unique_ptr<LogWatcher> log;
};

TEST(ProfileServicesTest, TheHomeSceneSignsTheStoredProfileInOncePerRun) {
  Device device;
  std::string id;
  {
    HomeRun run(device);
    EXPECT_TRUE(run.log->HasInfo("No profile is signed in."));
    EXPECT_EQ(quor::MainPageManager::Instance()->CurrentSection(), MenuSections::Profile);
    EXPECT_TRUE(run.Profiles().Opened());
    // Also signs the new profile in, as the next line reads it as the current one.
    quor::ProfileCreator::Instance()->CreateProfile("Ada", "3", true);
    id = run.Profiles().CurrentProfile()->Id();
  }
  HomeRun run(device);
  EXPECT_TRUE(run.log->HasInfo("Signed in the stored profile " + id));
  EXPECT_EQ(run.Profiles().CurrentProfile()->Name(), "Ada");
  EXPECT_EQ(quor::MainPageManager::Instance()->CurrentSection(), MenuSections::Home);
  EXPECT_TRUE(run.Profiles().ShowProfileButton());

  // Back home from another scene: the managers are the same, and nothing is restored again.
  run.Profiles().ResetCurrentProfile();
  engine::SceneManager::LoadScene(1);
  run.player.Step(2);
  // Puts a valid id back while the other scene is open. The home scene then has something it could
  // restore, and staying signed out shows that it does so once per run only.
  run.Prefs().SetString("ProfileId", id);
  engine::SceneManager::LoadScene(0);
  run.player.Step(2);
  EXPECT_FALSE(run.Profiles().SignedIn());
}

TEST(ProfileServicesTest, AStoredProfileThatCannotBeSignedInIsForgotten) {
  Device device;
  {
    HomeRun run(device);
    // No profile with this id was created, so the next run finds an id that leads nowhere.
    run.Prefs().SetString("ProfileId", "12345");
  }
  HomeRun run(device);
  EXPECT_TRUE(run.log->HasWarning("The stored profile 12345 cannot be signed in (Profile wasn't found)"));
  // With the key gone, a later start would not try the same id again.
  EXPECT_FALSE(run.Prefs().HasKey("ProfileId"));
  EXPECT_EQ(quor::MainPageManager::Instance()->CurrentSection(), MenuSections::Profile);
}

TEST(ProfileServicesTest, ACountedKeyWinsItsShippedTrophyWithAPopup) {
  Device device;
  HomeRun run(device);
  quor::ProfileCreator::Instance()->CreateProfile("Ada", "3", true);
  quor::AchievementStringsFactory::SaveStringIncremental({"Coding", "Play"});
  auto* trophies = quor::AchievementManager::Instance();
  // The trophy counts as unlocked at once, without a frame; its popup follows later and is waited
  // for.
  EXPECT_TRUE(trophies->IsAchievementAlreadyUnlocked(1));
  EXPECT_TRUE(run.player.StepUntil([&] { return trophies->ShowPopup(); }, 120));
  EXPECT_EQ(trophies->LastAchievementUnlockedDescription(), "trophy.1.description");
  EXPECT_TRUE(trophies->LastAchievementUnlockedSprite());
}

}  // namespace
