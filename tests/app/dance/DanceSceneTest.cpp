#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/dance/DanceManagerV2.h"
#include "app/dance/DanceStepScreens.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/profile/Profile.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/scenes/SceneCatalog.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Screen.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"
#include "tests/app/scenes/AppBoot.h"

namespace {

namespace fs = std::filesystem;
using quor::DanceManagerV2;
using Step = DanceManagerV2::DanceStep;

// A step that counts its calls and answers as told.
class ScriptedStep final : public quor::IDanceStepBehaviour {
 public:
  engine::Task<bool> GoNext() override { co_return next; }
  engine::Task<bool> GoBack() override { co_return back; }
  void Setup() override { ++setups; }
  void Close() override { ++closes; }
  bool next = true, back = true;
  int setups = 0, closes = 0;
};

// The whole app booted on a simulated device, a profile signed in, then the dance scene opened.
class DanceScene : public ::testing::Test {
 protected:
  DanceScene() {
    scene_tests::BootApp(device, player);
    auto profile = std::make_shared<quor::Profile>("Dancer", "1");
    profile->Id("1700000000");
    quor::ProfileManager::Instance()->CurrentProfile(profile);
    quor::AchievementStringsManager::Instance()->LoadAchievementStrings("1700000000");
  }
  fs::path DanceFolder() const { return device.Data() / "Dance"; }
  void OpenDance() {
    engine::SceneManager::LoadScene(2);
    player.Step(3);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "Dance");
    manager = DanceManagerV2::Instance();
    ASSERT_NE(manager, nullptr);
  }
  std::uint32_t Saved() const {
    return quor::AchievementStringsManager::Instance()->Table().Find("Dance_Saved").value_or(0);
  }

  profile_tests::Device device;
  engine::TestPlayer player{0.02};
  testing_support::LogWatcher log;
  DanceManagerV2* manager = nullptr;
};

TEST_F(DanceScene, StartEmptiesTheFolderAndNextThroughEndCountsASavedDanceThenGoesHomeAtRest) {
  profile_tests::WriteFile(DanceFolder() / "old_take.mp4", "x");
  profile_tests::WriteFile(DanceFolder() / "kept" / "inner.mp4", "x");
  OpenDance();
  EXPECT_FALSE(fs::exists(DanceFolder() / "old_take.mp4"));
  EXPECT_TRUE(fs::exists(DanceFolder() / "kept" / "inner.mp4"));  // sub-folders are left alone
  EXPECT_EQ(manager->CurrentStep(), Step::Intro);
  auto* screens = engine::FindObjectOfType<quor::DanceStepScreens>();
  ASSERT_NE(screens, nullptr);

  auto* control = quor::QuorControlManager::FindControlFor("test");
  ASSERT_NE(control, nullptr);
  control->Led(quor::LedStatus::On);
  control->RightArmAngle(40);
  for (int step = 1; step <= 6; ++step) {
    manager->GoNext();
    player.Step();
    EXPECT_EQ(static_cast<int>(manager->CurrentStep()), step);
    for (std::size_t i = 0; i < screens->fields.screens.size(); ++i) {
      engine::SceneObject* screen = screens->fields.screens[i].Get();
      ASSERT_NE(screen, nullptr);
      EXPECT_EQ(screen->ActiveSelf(), static_cast<int>(i) == step) << step;
    }
  }
  EXPECT_EQ(Saved(), 1u);
  profile_tests::WriteFile(DanceFolder() / "completed_video.mp4", "x");
  engine::Screen::Orientation(engine::ScreenOrientation::Portrait);
  manager->GoNext();  // past End: home
  ASSERT_TRUE(player.StepUntil([] { return engine::SceneManager::GetActiveScene().name == "Home"; }, 500));
  EXPECT_FALSE(fs::exists(DanceFolder() / "completed_video.mp4"));
  EXPECT_EQ(control->Led(), quor::LedStatus::Off);
  EXPECT_EQ(control->RightArmAngle(), 0.0f);
  engine::ScreenOrientation shape = engine::Screen::Orientation();
  EXPECT_TRUE(shape == engine::ScreenOrientation::LandscapeLeft || shape == engine::ScreenOrientation::LandscapeRight);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(DanceScene, StepsAreAskedBeforeEveryMoveAndTheTutorialPageTakesBackFirst) {
  OpenDance();
  ScriptedStep music;
  ScriptedStep other;
  manager->RegisterStep(Step::MusicSelection, &music);
  manager->RegisterStep(Step::MusicSelection, &other);
  EXPECT_TRUE(log.HasWarning("Handler already registered for step: MusicSelection"));
  manager->GoNext();
  player.Step();
  EXPECT_EQ(manager->CurrentStep(), Step::MusicSelection);
  EXPECT_EQ(music.setups, 1);
  EXPECT_EQ(other.setups, 0);
  music.next = false;
  manager->GoNext();
  player.Step();
  EXPECT_EQ(manager->CurrentStep(), Step::MusicSelection);

  auto* tutorial = manager->fields.tutorialManager.Get();
  ASSERT_NE(tutorial, nullptr);
  tutorial->IsTutorialPage(true);
  tutorial->IsMediaOpen(true);
  manager->GoBack();
  player.Step();
  EXPECT_FALSE(tutorial->IsMediaOpen());
  EXPECT_TRUE(tutorial->IsTutorialPage());
  manager->GoBack();
  player.Step();
  EXPECT_FALSE(tutorial->IsTutorialPage());
  EXPECT_EQ(manager->CurrentStep(), Step::MusicSelection);
  manager->GoBack();
  player.Step();
  EXPECT_EQ(manager->CurrentStep(), Step::Intro);
  EXPECT_EQ(music.closes, 1);
  // Entering End counts each time.
  manager->GoToStep(Step::End);
  manager->GoToStep(Step::End);
  EXPECT_EQ(Saved(), 2u);
}

TEST_F(DanceScene, TheCatalogueFallsBackToItsFirstItemAndAFolderSettingOutsideTheDataFolderDeletesNothing) {
  OpenDance();
  EXPECT_EQ(manager->GetVideoFilter("sepia")->Id, "sepia");
  EXPECT_EQ(manager->GetVideoFilter("no such filter")->Id, "none");
  EXPECT_EQ(DanceManagerV2::GetFilter({}, "sepia"), nullptr);
  EXPECT_EQ(manager->GetVideoFiltersOfType(DanceManagerV2::VideoFilterTypeEnum::AudioClips)->size(), 2u);
  EXPECT_EQ(manager->GetVideoFiltersOfType(static_cast<DanceManagerV2::VideoFilterTypeEnum>(9)), nullptr);
  // The filters' previews hold the matrix their expressions use.
  auto sepia = manager->GetVideoFilter("sepia");
  EXPECT_EQ(sepia->Material->GetFloat("rg"), 0.769f);
  EXPECT_NE(sepia->FfmpegFilter.find("rg=0.769"), std::string::npos);
  for (const auto& item : manager->fields.AudioClips) EXPECT_TRUE(fs::exists(item->GetFullAssetPath())) << item->Id;
  EXPECT_TRUE(fs::exists(platform::DesktopAppFolders::BuildTreeAssets() / "dance" / "frame.png"));

  profile_tests::WriteFile(device.Data() / "keep.mp4", "x");
  for (const char* bad : {"", "  ", "/tmp", "..", "Dance/../.."}) {
    manager->fields.videoTempFolder = bad;
    manager->ClearTempVideos();
    EXPECT_TRUE(fs::exists(device.Data() / "keep.mp4")) << bad;
  }
  EXPECT_TRUE(log.HasError("is not a folder inside the data folder: nothing deleted."));
}

}  // namespace
