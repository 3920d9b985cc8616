/*
 * Checks where the desktop app keeps its data, temporary files and assets, and that temporary
 * folders are cleaned up. The desktop tests hand the service a lookup into a map in place of the
 * process environment, so a test can put the data home inside a scratch folder that goes away with
 * the fixture. Tests that care about the data home fill the map before they construct the service,
 * then compare the reported path and look for the folder on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/testing/TestPlayer.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/files/TemporaryAppFolders.h"
#include "support/LogWatcher.h"

namespace {

namespace fs = std::filesystem;
using platform::DesktopAppFolders;

// An environment whose data home is a fresh folder of this test.
class DesktopFolders : public ::testing::Test {
 protected:
  DesktopAppFolders::Environment Environment() {
    // The map is searched when the service asks, and a name that is not in it gives null, as
    // getenv does. The returned pointer reaches into the stored string, so it holds only until
    // that entry is changed or erased.
    return [this](const char* name) -> const char* {
      auto found = variables.find(name);
      return found == variables.end() ? nullptr : found->second.c_str();
    };
  }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  platform::TemporaryAppFolders scratch;
  std::map<std::string, std::string> variables;
};

TEST_F(DesktopFolders, TheDataFolderIsQuorInTheXdgDataHomeAndExists) {
  variables["XDG_DATA_HOME"] = (scratch.Root() / "xdg").string();
  variables["HOME"] = (scratch.Root() / "home").string();
  DesktopAppFolders folders(Environment());
  EXPECT_EQ(folders.DataFolder(), scratch.Root() / "xdg" / "quor");
  EXPECT_TRUE(fs::is_directory(folders.DataFolder()));
}

TEST_F(DesktopFolders, WithoutAnAbsoluteXdgDataHomeTheDataFolderIsUnderHome) {
  variables["HOME"] = (scratch.Root() / "home").string();
  // An empty value counts as unset and a relative one is ignored, so both rows fall back to
  // .local/share under HOME.
  for (const char* xdg : {"", "relative/share"}) {
    variables["XDG_DATA_HOME"] = xdg;
    DesktopAppFolders folders(Environment());
    EXPECT_EQ(folders.DataFolder(), scratch.Root() / "home" / ".local" / "share" / "quor") << xdg;
    EXPECT_TRUE(fs::is_directory(folders.DataFolder()));
  }
}

TEST_F(DesktopFolders, AFolderThatCannotBeCreatedIsLoggedAndTheServiceStillStands) {
  // A file where the data home's folder would go.
  std::ofstream(scratch.Root() / "blocked") << "x";
  // A folder cannot be made below a regular file, whatever the user's rights, so creation is sure
  // to fail. The constructor must not throw, and DataFolder still gives the path it wanted.
  variables["XDG_DATA_HOME"] = (scratch.Root() / "blocked").string();
  DesktopAppFolders folders(Environment());
  EXPECT_EQ(folders.DataFolder(), scratch.Root() / "blocked" / "quor");
  EXPECT_TRUE(log.HasError("Could not create the data folder " + (scratch.Root() / "blocked" / "quor").string()));
}

TEST_F(DesktopFolders, TheTemporaryFolderIsThisRunsOwnAndGoesWithTheService) {
  // Declared outside the block so that the paths can still be checked after both services are
  // destroyed.
  fs::path first, second;
  {
    DesktopAppFolders a(Environment());
    DesktopAppFolders b(Environment());
    first = a.TemporaryFolder();
    second = b.TemporaryFolder();
    EXPECT_NE(first, second);
    EXPECT_TRUE(fs::is_directory(first));
    // With a file inside, the folder can only go if it is removed with its contents.
    std::ofstream(first / "left over") << "x";
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_FALSE(fs::exists(second));
}

TEST_F(DesktopFolders, ABuildTreeRunReadsTheSourceTreesAssets) {
  DesktopAppFolders folders(Environment());
  EXPECT_EQ(folders.AssetsFolder(), DesktopAppFolders::BuildTreeAssets());
  EXPECT_TRUE(fs::is_directory(folders.AssetsFolder() / "Localization"));
}

TEST(TemporaryAppFolders, GivesFreshFoldersAndRemovesThemButNotTheAssetsItWasGiven) {
  platform::TemporaryAppFolders outer;
  fs::path root;
  {
    // The assets folder belongs to outer, so this object may use it but has to leave it in place
    // when it deletes its own root.
    platform::TemporaryAppFolders folders(outer.AssetsFolder());
    root = folders.Root();
    EXPECT_TRUE(fs::is_directory(folders.DataFolder()));
    EXPECT_TRUE(fs::is_directory(folders.TemporaryFolder()));
    EXPECT_EQ(folders.AssetsFolder(), outer.AssetsFolder());
  }
  EXPECT_FALSE(fs::exists(root));
  EXPECT_TRUE(fs::is_directory(outer.AssetsFolder()));
}

}  // namespace
