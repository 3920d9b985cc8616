/*
 * Loads profile icons by id through ProfileIcons and checks what comes back for the real asset
 * folder and for bad ids. The fixture points the app folders at the build tree's assets, so the
 * tests read the pictures on disk, while a log watcher counts warnings.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/foundation/profile/ProfileIcons.h"
#include "engine/graphics/Sprite.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/files/TemporaryAppFolders.h"
#include "support/LogWatcher.h"

namespace {

namespace fs = std::filesystem;
using quor::ProfileIcons;

class ProfileIconsTest : public ::testing::Test {
 protected:
  // The members are constructed before this body runs, so the folders are registered with the
  // player already in place and before a test loads an icon.
  ProfileIconsTest() {
    platform::Services::Register<platform::IAppFolders>(
        std::make_shared<platform::TemporaryAppFolders>(platform::DesktopAppFolders::BuildTreeAssets()));
  }
  engine::TestPlayer player;
  testing_support::LogWatcher log;
};

TEST_F(ProfileIconsTest, EveryShippedIconIsAPictureThePickerCanShow) {
  int shipped = 0;
  for (const auto& entry : fs::directory_iterator(platform::DesktopAppFolders::BuildTreeAssets() / "Icons")) {
    const std::string id = entry.path().stem().string();
    SCOPED_TRACE(id);
    EXPECT_EQ(entry.path().extension(), ".png");
    auto icon = ProfileIcons::Load(id);
    ASSERT_TRUE(icon);
    EXPECT_GT(icon->GetRect().width, 0);
    EXPECT_EQ(ProfileIcons::Load(id), icon) << "an icon is read once per run";
    ++shipped;
  }
  EXPECT_GE(shipped, 8);
  EXPECT_TRUE(ProfileIcons::Load("0")) << "the first icon is the one a new profile gets";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
}

TEST_F(ProfileIconsTest, AnIdThatIsNotDigitsReachesNoFileAndAMissingIconIsToldOnce) {
  // The last id is all digits and is still refused, so digits alone do not make an id valid.
  for (const char* id : {"", "../Icons/1", "1a", "-1", " 1", "1.png", "12345678901234567890"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(ProfileIcons::Load(id));
    EXPECT_TRUE(log.HasWarning("is no icon id"));
    log.Clear();
  }
  // The loop cleared the log, so both loads together must add exactly one warning.
  EXPECT_FALSE(ProfileIcons::Load("999"));
  EXPECT_FALSE(ProfileIcons::Load("999"));
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.HasWarning("999.png is missing"));
}

}  // namespace
