#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/foundation/popups/BindablePopupManager.h"
#include "app/foundation/profile/ProfileCreator.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/robot/BleRobot.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/shell/calibration/CalibrationManager.h"
#include "app/shell/connection/BluetoothButton.h"
#include "app/shell/connection/BluetoothManager.h"
#include "app/shell/connection/BluetoothPopup.h"
#include "app/shell/home/MainPageManager.h"
#include "app/shell/home/WelcomePopup.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace shell_tests {

// Scene indexes of the test build: the home scene, a game and a scene that films the user.
constexpr int kHome = 0;
constexpr int kGame = 1;
constexpr int kCamera = 2;

// One run of the app shell on a device: the simulated robot, scripted permissions (Bluetooth and
// camera granted unless a test says otherwise), the device's preference store, and a home scene as
// the app builds it (persistent robot and connection manager, profiles, the popups, the calibration
// wizard and the home page). The run boots into the home scene and runs its first frame.
class ShellRun {
 public:
  explicit ShellRun(const profile_tests::Device& device, std::function<void(ShellRun&)> beforeBoot = {}) {
    platform::Services::Register<platform::IAppFolders>(std::make_shared<profile_tests::DeviceFolders>(device));
    prefs = std::make_shared<platform::SqlitePreferenceStore>(device.root / "prefs.sqlite");
    platform::Services::Register<platform::IPreferenceStore>(prefs);
    robot = std::make_shared<platform::SimulatedRobot>();
    platform::Services::Register<platform::IBleCentral>(robot);
    permissions = std::make_shared<platform::ScriptedPermissions>();
    for (const char* p :
         {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT", "android.permission.CAMERA"})
      permissions->SetGranted(p, true);
    platform::Services::Register<platform::IRuntimePermissions>(permissions);
    if (beforeBoot) beforeBoot(*this);
    engine::SceneList scenes;
    scenes.Add("home", [](const engine::Scene&) { BuildHome(); });
    scenes.Add("game", [](const engine::Scene&) { engine::CreateObject("Game scene"); });
    scenes.Add("camera", [](const engine::Scene&) { engine::CreateObject("Camera scene"); });
    player.Boot(std::move(scenes));
    player.Step();
  }

  static void BuildHome() {
    auto& robotObject = engine::CreateObject("Robot");
    robotObject.AddComponent<quor::BleRobot>([](quor::BleRobot& r) { r.persistent = true; });
    robotObject.AddComponent<quor::QuorControl>();
    robotObject.AddComponent<quor::QuorControlManager>([](quor::QuorControlManager& m) { m.persistent = true; });
    engine::CreateObject("Bluetooth").AddComponent<quor::BluetoothManager>([](quor::BluetoothManager& m) {
      m.persistent = true;
    });
    auto& profiles = engine::CreateObject("Profiles");
    profiles.AddComponent<quor::ProfileManager>([](quor::ProfileManager& m) { m.persistent = true; });
    auto& page = engine::CreateObject("Home page");
    page.AddComponent<quor::ProfileCreator>();
    auto& popup = engine::CreateObject("Popup").AddComponent<quor::BindablePopupManager>();
    auto& welcome = engine::CreateObject("Welcome popup").AddComponent<quor::WelcomePopup>();
    auto& calibration = engine::CreateObject("Calibration")
                            .AddComponent<quor::CalibrationManager>(
                                [&popup](quor::CalibrationManager& c) { c.fields.popupManager = &popup; });
    engine::CreateObject("Connection popup").AddComponent<quor::BluetoothPopup>();
    auto& button = engine::CreateObject("Connection button").AddComponent<quor::BluetoothButton>();
    page.AddComponent<quor::MainPageManager>([&](quor::MainPageManager& m) {
      m.fields.calibrationManager = &calibration;
      m.fields.popupManager = &popup;
      m.fields.bluetoothButton = &button;
      m.fields.needCameraSceneIndexes = {kCamera};
      m.fields.welcomePopup = &welcome;
    });
  }

  quor::IQuorControl& Control() { return *quor::QuorControlManager::Instance()->QuorControl(); }
  quor::BluetoothManager& Bluetooth() { return *quor::BluetoothManager::Instance(); }
  quor::MainPageManager& Home() { return *quor::MainPageManager::Instance(); }
  quor::ProfileManager& Profiles() { return *quor::ProfileManager::Instance(); }
  template <class T>
  T& Find() {
    T* found = engine::FindObjectOfType<T>(true);
    if (!found) throw std::runtime_error("the home scene has no such component");
    return *found;
  }
  std::string ActiveScene() { return engine::SceneManager::GetActiveScene().name; }

  // Starts a connection attempt through the manager and runs frames until it ends (a watchdog of
  // 15 s of engine time fails the test instead of hanging).
  bool Connect() {
    engine::Task<bool> attempt = Bluetooth().ConnectAsync();
    EXPECT_TRUE(player.StepUntil([&] { return attempt.IsCompleted(); }, 750)) << "the attempt never ended";
    return attempt.IsCompleted() && attempt.Result();
  }

  engine::TestPlayer player{0.02};
  testing_support::LogWatcher log;
  std::shared_ptr<platform::SqlitePreferenceStore> prefs;
  std::shared_ptr<platform::SimulatedRobot> robot;
  std::shared_ptr<platform::ScriptedPermissions> permissions;
};

}  // namespace shell_tests
