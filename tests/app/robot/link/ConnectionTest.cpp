/*
 * Checks a connection's normal life against the simulated robot: permissions, scan, link, drop,
 * reconnection, and the app's own disconnect or stop. The tests step the engine clock and compare
 * the robot's state with the label, the log and the simulator's counters. Some effects are checked
 * directly after a call and so must happen within it, while others are checked on both sides of a
 * delay. The permission cases run one test body over several Android API levels and scripted
 * answers.
 */
#include "tests/app/robot/link/RobotLinkFixture.h"

namespace robot_link_tests {
namespace {

using Strings = std::vector<std::string>;

TEST_F(RobotLink, ConnectingShowsEachStatusAndComesUpTwoAndAHalfSecondsAfterTheCharacteristic) {
  double linked = -1;
  robot->Connect();
  EXPECT_TRUE(robot->Connecting());
  EXPECT_TRUE(log.HasInfo("Start"));
  ASSERT_TRUE(player.StepUntil(
      [&] {
        // Keeps the time of the first step on which the simulator is linked; -1 means not seen
        // yet. The robot reports itself connected later, and the difference is the settling time
        // checked below.
        if (linked < 0 && sim->IsLinked()) linked = Now();
        return robot->IsConnected();
      },
      600));
  // The whole list is compared, so a repeated, missing or reordered status text fails the test.
  EXPECT_EQ(label->texts, (Strings{"Searching QUOr", "Connecting...", "Connected!"}));
  EXPECT_NEAR(Now() - linked, 2.5, 0.05);
  EXPECT_FALSE(robot->Connecting());
  EXPECT_FALSE(robot->IsSearching());
  EXPECT_FALSE(robot->AboutToConnect());
  EXPECT_EQ(robot->ConnectedPeripheral(), sim->GetSettings().identifier);
  EXPECT_TRUE(sim->Frames().empty());  // nothing is written before the link is declared up
  EXPECT_TRUE(
      log.HasInfo("Characteristic: 0000FFF0-0000-1000-8000-00805F9B34FB->0000FFF1-0000-1000-8000-00805F9B34FB"));
}

TEST_F(RobotLink, ConnectWhileConnectedDoesNothingNotEvenThePermissionCheck) {
  ConnectAndWait();
  // Taking the permission away after the link is up makes a permission check visible: a Connect
  // that got that far would have to prompt.
  permissions->SetGranted("android.permission.BLUETOOTH_SCAN", false);
  robot->Connect();
  EXPECT_EQ(permissions->Prompts(), 0);
  EXPECT_FALSE(robot->Connecting());
}

TEST_F(RobotLink, TheNameMatchesWithoutRegardToCaseButNotAsAPrefix) {
  // Only the case and the suffix differ from "QUOr". With the suffix nothing may connect in 3 s;
  // without it, "quor" must match.
  sim->MutableSettings().name = "qUoR-2";
  robot->Connect();
  Run(3);
  EXPECT_EQ(sim->ConnectCount(), 0);
  sim->MutableSettings().name = "quor";
  robot->StopConnecting();
  // The stop takes effect after 2 s, so 3 s lets it finish. A Connect made sooner would call the
  // stop off and go on with the old scan instead of starting anew.
  Run(3);
  robot->Connect();
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 600));
}

TEST_F(RobotLink, ADropIsAnnouncedAtOnceAndTheLinkReconnectsPreferringItsRobot) {
  ConnectAndWait();
  std::vector<bool> changes;
  auto connection = control->OnConnectedChanged().Connect([&](bool up) { changes.push_back(up); });
  // The reconnection may not simply take the first device it hears of; it has to end on the
  // identifier it was linked to before.
  sim->AdvertiseSecondDevice(true);  // reported before the robot in every scan
  label->texts.clear();
  sim->InjectDrop();
  // One step is enough for the drop to reach the subscribers and to clear the peripheral's
  // identifier. The reconnection has not finished by then, so only the false is recorded.
  player.Step();
  EXPECT_EQ(changes, std::vector<bool>{false});
  EXPECT_FALSE(robot->IsConnected());
  EXPECT_TRUE(robot->ConnectedPeripheral().empty());
  Run(0.5);
  EXPECT_EQ(label->Text(), "Disconnected");
  EXPECT_TRUE(log.HasInfo("Disconnected: " + sim->GetSettings().identifier));
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 1000));
  // Exactly one change each way: the attempts in between must not raise the event.
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_EQ(robot->ConnectedPeripheral(), sim->GetSettings().identifier);
  EXPECT_EQ(sim->ConnectCount(), 2);
  // Frames flow again from the first write after the reconnection.
  size_t before = sim->Frames().size();
  Run(0.5);
  EXPECT_GT(sim->Frames().size(), before);
}

// A drop leads to a reconnection, but a Disconnect by the app must not. The run of 8 s leaves time
// for one to appear, and the connect count would reveal it even if it had ended again.
TEST_F(RobotLink, AfterTheAppDisconnectsItDoesNotReconnectByItself) {
  ConnectAndWait();
  robot->Disconnect();
  EXPECT_FALSE(robot->IsConnected());
  EXPECT_EQ(label->Text(), "Disconnected");
  Run(8);
  EXPECT_FALSE(robot->IsConnected());
  EXPECT_FALSE(robot->Connecting());
  EXPECT_EQ(sim->ConnectCount(), 1);
  robot->Disconnect();
  EXPECT_EQ(label->Text(), "Already not connected");
}

TEST_F(RobotLink, StopConnectingStopsAScanThatFoundNothingTwoSecondsLater) {
  sim->MutableSettings().name = "Other";
  robot->Connect();
  Run(1);
  ASSERT_TRUE(robot->IsSearching());
  robot->StopConnecting();
  // The two runs enclose the stop: at 1.9 s the scan is still on, at 2.1 s it has ended.
  Run(1.9);
  EXPECT_TRUE(robot->IsSearching());
  Run(0.2);
  EXPECT_FALSE(robot->IsSearching());
  EXPECT_FALSE(robot->Connecting());
  EXPECT_EQ(label->Text(), "Research stopped");
  EXPECT_FALSE(sim->IsScanning());
  robot->StopConnecting();
  EXPECT_EQ(label->Text(), "Not searching already");
}

// One API level with scripted answers. Permissions without an entry keep the default answer, and
// expectedAsked is compared in order, so it also fixes where the asking stops.
struct PermissionCase {
  int sdk;
  std::vector<std::pair<std::string, platform::ScriptedPermissions::Answer>> answers;
  Strings expectedAsked;
  bool connects;
};

class BluetoothPermissions : public RobotLink, public ::testing::WithParamInterface<PermissionCase> {};

TEST_P(BluetoothPermissions, AreAskedByApiLevelAndStopAtTheFirstRefusal) {
  const auto& c = GetParam();
  // Both Bluetooth permissions are refused at first, so levels 31 and 33 have to ask. At level 30
  // they stay refused, yet the attempt must go ahead on the location permission alone.
  permissions->SetGranted("android.permission.BLUETOOTH_SCAN", false);
  permissions->SetGranted("android.permission.BLUETOOTH_CONNECT", false);
  permissions->SetSdkLevel(c.sdk);
  for (const auto& [name, answer] : c.answers) permissions->SetAnswer(name, answer);
  EXPECT_EQ(robot->GetSDKLevel(), c.sdk);
  robot->Connect();
  // No step runs after Connect, so the questions and the decision to start or give up must all
  // fall within the call.
  EXPECT_EQ(permissions->Asked(), c.expectedAsked);
  EXPECT_EQ(robot->Connecting(), c.connects);
  if (!c.connects) {
    EXPECT_TRUE(log.HasInfo("Permission state: "));
  }
}

using A = platform::ScriptedPermissions::Answer;
// Levels 31 and 33 ask for scan and then connect, levels 29 and 30 for location only. When scan is
// denied at 31, connect is not asked for; when connect is refused for good at 33, both have been
// asked and nothing starts.
INSTANTIATE_TEST_SUITE_P(
    Levels, BluetoothPermissions,
    ::testing::Values(
        PermissionCase{31, {}, {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"}, true},
        PermissionCase{30, {}, {"android.permission.ACCESS_FINE_LOCATION"}, true},
        PermissionCase{
            31, {{"android.permission.BLUETOOTH_SCAN", A::Deny}}, {"android.permission.BLUETOOTH_SCAN"}, false},
        PermissionCase{33,
                       {{"android.permission.BLUETOOTH_CONNECT", A::DenyForGood}},
                       {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"},
                       false},
        PermissionCase{29,
                       {{"android.permission.ACCESS_FINE_LOCATION", A::Deny}},
                       {"android.permission.ACCESS_FINE_LOCATION"},
                       false}),
    [](const auto& param) { return "case" + std::to_string(param.index); });

}  // namespace
}  // namespace robot_link_tests
