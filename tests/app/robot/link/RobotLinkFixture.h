#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/robot/BleRobot.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/ITextLabel.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/permissions/IRuntimePermissions.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"

namespace robot_link_tests {

// Registers a new simulated robot and Bluetooth permissions granted as at API level 31.
inline void RegisterSimulatedRobot(std::shared_ptr<platform::SimulatedRobot>& sim,
                                   std::shared_ptr<platform::ScriptedPermissions>& permissions) {
  sim = std::make_shared<platform::SimulatedRobot>();
  platform::Services::Register<platform::IBleCentral>(sim);
  permissions = std::make_shared<platform::ScriptedPermissions>();
  permissions->SetGranted("android.permission.BLUETOOTH_SCAN", true);
  permissions->SetGranted("android.permission.BLUETOOTH_CONNECT", true);
  platform::Services::Register<platform::IRuntimePermissions>(permissions);
}

// A status label that keeps every text it was given.
class TextSpy : public engine::Component, public engine::ITextLabel {
 public:
  std::vector<std::string> texts;
  const std::string& Text() const override {
    static const std::string none;
    return texts.empty() ? none : texts.back();
  }
  void Text(const std::string& value) override { texts.push_back(value); }
};

// A test player at a fixed step of 0.02 s with the simulated robot, granted Bluetooth permissions
// (API level 31) and the robot object: BleRobot, QuorControl and QuorControlManager.
class RobotLink : public ::testing::Test {
 protected:
  explicit RobotLink(double frameSeconds = 0.02) : player(frameSeconds) {
    RegisterSimulatedRobot(sim, permissions);
    label = &engine::CreateObject("label").AddComponent<TextSpy>();
    {
      engine::ConstructionScope scope;
      robotObject = &engine::CreateObject("Robot");
      robot = &robotObject->AddComponent<quor::BleRobot>([this](quor::BleRobot& r) { r.fields.text = label; });
      control = &robotObject->AddComponent<quor::QuorControl>();
      manager = &robotObject->AddComponent<quor::QuorControlManager>();
    }
    player.Step();  // start-up: the rest pose
  }

  double Now() { return player.Clock().Now(); }

  // Connects and runs until the link is up (at most 10 s of engine time).
  void ConnectAndWait() {
    robot->Connect();
    ASSERT_TRUE(player.StepUntil([this] { return robot->IsConnected(); }, 600)) << "the link never came up";
  }

  // Runs frames for this many seconds.
  void Run(double seconds) { player.StepSeconds(seconds); }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  std::shared_ptr<platform::SimulatedRobot> sim;
  std::shared_ptr<platform::ScriptedPermissions> permissions;
  TextSpy* label = nullptr;
  engine::SceneObject* robotObject = nullptr;
  quor::BleRobot* robot = nullptr;
  quor::QuorControl* control = nullptr;
  quor::QuorControlManager* manager = nullptr;
};

}  // namespace robot_link_tests
