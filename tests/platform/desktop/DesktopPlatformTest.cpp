#include <gtest/gtest.h>

#include <string>

#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/permissions/IRuntimePermissions.h"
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
