#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/files/IAppFolders.h"
#include "platform/permissions/IRuntimePermissions.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/LogWatcher.h"

TEST(DesktopPlatform, RegistersTheSimulatedRobotAsTheBluetoothCentralAndPermissionsThatGrantWhatTheAppAsks) {
  engine::TestPlayer player;
  platform::DesktopPlatform desktop = platform::InstallDesktopPlatform();
  ASSERT_NE(desktop.robot, nullptr);
  ASSERT_NE(desktop.permissions, nullptr);
  EXPECT_EQ(&platform::Services::Get<platform::IBleCentral>(), desktop.robot.get());
  EXPECT_EQ(&platform::Services::Get<platform::IRuntimePermissions>(), desktop.permissions.get());

  auto& permissions = platform::Services::Get<platform::IRuntimePermissions>();
  for (const char* p :
       {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT",
        "android.permission.ACCESS_FINE_LOCATION", "android.permission.CAMERA", "android.permission.RECORD_AUDIO"})
    EXPECT_TRUE(permissions.HasUserAuthorizedPermission(p)) << p;
  EXPECT_EQ(permissions.SdkLevel(), 31);
  EXPECT_EQ(permissions.OperatingSystem(), "Desktop simulation / API-31");
  EXPECT_FALSE(permissions.IsEditor());
  EXPECT_EQ(permissions.RequestUserPermission("android.permission.POST_NOTIFICATIONS"),
            platform::PermissionAnswer::Granted)
      << "a desktop has no prompts to refuse";
}

TEST(DesktopPlatform, ThePreferenceStoreIsADatabaseInTheAppsDataFolder) {
  char pattern[] = "/tmp/quor-desktop-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::filesystem::path home = pattern;
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string saved = before ? before : "";
  setenv("XDG_DATA_HOME", pattern, 1);
  {
    engine::TestPlayer player;
    platform::DesktopPlatform desktop = platform::InstallDesktopPlatform();
    auto* store =
        dynamic_cast<platform::SqlitePreferenceStore*>(platform::Services::Find<platform::IPreferenceStore>());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->File(), platform::Services::Get<platform::IAppFolders>().DataFolder() / "Preferences.sqlite");
    EXPECT_EQ(store->File(), home / "quor" / "Preferences.sqlite");
    EXPECT_TRUE(store->IsPersistent());
    EXPECT_TRUE(store->SetString("ProfileId", "1700000000"));
  }
  if (before)
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  EXPECT_TRUE(std::filesystem::exists(home / "quor" / "Preferences.sqlite"));
  std::filesystem::remove_all(home);
}

TEST(DesktopPlatform, TheRegisteredCentralReachesTheRobotThroughTheInterface) {
  engine::TestPlayer player(0.01);
  platform::DesktopPlatform desktop = platform::InstallDesktopPlatform();
  auto& central = platform::Services::Get<platform::IBleCentral>();
  std::string found;
  central.Initialize(
      true, false,
      [&] {
        central.ScanForPeripheralsWithServices(
            [&](const std::string& id, const std::string& name) { found = id + " " + name; });
      },
      nullptr);
  ASSERT_TRUE(player.StepUntil([&] { return !found.empty(); }, 100)) << "the robot was never found";
  EXPECT_EQ(found, "SIM:QU:0R:00:00:01 QUOr");
}

TEST(DesktopPlatform, EachContextGetsItsOwnServicesAndNoneWithoutInstalling) {
  {
    engine::TestPlayer first;
    platform::InstallDesktopPlatform();
    EXPECT_NE(platform::Services::Find<platform::IBleCentral>(), nullptr);
  }
  engine::TestPlayer second;
  EXPECT_EQ(platform::Services::Find<platform::IBleCentral>(), nullptr);
  testing_support::LogWatcher log;
  EXPECT_THROW(platform::Services::Get<platform::IRuntimePermissions>(), engine::InvalidOperationException);
}
