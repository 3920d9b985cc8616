/*
 * Checks what a connection to the simulated robot does to the app: which offsets and pose are
 * sent, what the popup and the button show, and how failures, late links and drops end. A
 * ShellRun's setup function changes the robot or the permissions before the app starts, and the
 * tests then connect through BluetoothManager or the popup. A normal connection applies the stored
 * offsets and the rest pose. A link that arrives after the time-out gets the offsets alone, so
 * that it does not disturb a running move.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/app/shell/ShellFixture.h"

namespace {

using quor::BluetoothPopup;
using quor::CalibrationManager;
using shell_tests::ShellRun;

// Stores the four offsets as the calibration wizard would.
void StoreOffsets(platform::IPreferenceStore& prefs, float rightArm, float leftArm, float rightShoulder,
                  float leftShoulder) {
  prefs.SetFloat(CalibrationManager::RIGHT_ARM_KEY, rightArm);
  prefs.SetFloat(CalibrationManager::LEFT_ARM_KEY, leftArm);
  prefs.SetFloat(CalibrationManager::RIGHT_SHOULDER_KEY, rightShoulder);
  prefs.SetFloat(CalibrationManager::LEFT_SHOULDER_KEY, leftShoulder);
}

// The facade's four offsets, right arm, left arm, right shoulder, left shoulder.
std::array<float, 4> Offsets(quor::IQuorControl& c) {
  return {c.RightArmOffset(), c.LeftArmOffset(), c.RightShoulderOffset(), c.LeftShoulderOffset()};
}

// Seconds from an attempt's start until the link is up with the robot reported after `advertise` s.
double SecondsToConnect(double advertise) {
  // The device and run are local, so the measurement leaves nothing behind for the calling test.
  // The result is `advertise` plus the fixed cost of an attempt, and callers subtract to find that
  // cost.
  profile_tests::Device device;
  ShellRun run(device, [advertise](ShellRun& r) { r.robot->MutableSettings().advertiseDelay = advertise; });
  const double start = run.player.Clock().Now();
  EXPECT_TRUE(run.Connect());
  return run.player.Clock().Now() - start;
}

class ConnectionFlowTest : public ::testing::Test {
 protected:
  profile_tests::Device device;
};

TEST_F(ConnectionFlowTest, AConnectionAppliesTheStoredOffsetsAndTheRestPoseAndTheButtonFollows) {
  ShellRun run(device);
  StoreOffsets(*run.prefs, 17, -8, 25, -34);
  auto& button = run.Find<quor::BluetoothButton>();
  EXPECT_FALSE(button.IsConnected());
  // An angle other than 0 is needed here, or the rest pose check below would pass without a pose
  // being sent.
  run.Control().LeftArmAngle(40);
  ASSERT_TRUE(run.Connect());
  EXPECT_TRUE(run.Bluetooth().IsConnected());
  EXPECT_TRUE(button.IsConnected());
  EXPECT_EQ(Offsets(run.Control()), (std::array<float, 4>{17, -8, 25, -34}));
  EXPECT_EQ(run.Control().LeftArmAngle(), 0) << "the rest pose";
  EXPECT_FALSE(run.robot->IsScanning()) << "the search is stopped";
}

TEST_F(ConnectionFlowTest, ConnectingWhileConnectedSearchesNoMoreAndSendsNoCalibration) {
  ShellRun run(device);
  ASSERT_TRUE(run.Connect());
  // No offsets are stored in this test, so a second calibration would put 0 in place of both 5 and
  // 30.
  run.Control().RightArmOffset(5);
  run.Control().RightArmAngle(30);
  auto& popup = run.Find<BluetoothPopup>();
  popup.OpenPopup();
  popup.Connect();
  EXPECT_EQ(popup.Status(), BluetoothPopup::ConnectionStatus::Connected);
  EXPECT_EQ(run.robot->ConnectCount(), 1);
  EXPECT_EQ(run.Control().RightArmOffset(), 5);
  EXPECT_EQ(run.Control().RightArmAngle(), 30);
}

TEST_F(ConnectionFlowTest, TwoPressesJoinOneAttemptWithOneSearchAndTheSameOutcome) {
  ShellRun run(device);
  StoreOffsets(*run.prefs, 8, 0, 0, 0);
  engine::Task<bool> first = run.Bluetooth().ConnectAsync();
  // One frame passes between the calls, so the second one meets an attempt already under way.
  run.player.Step();
  engine::Task<bool> second = run.Bluetooth().ConnectAsync();
  // Both tasks must finish, each with true. A single connect and at most one open link show that
  // the second call shared the first attempt instead of starting its own.
  ASSERT_TRUE(run.player.StepUntil([&] { return first.IsCompleted() && second.IsCompleted(); }, 750));
  EXPECT_TRUE(first.Result());
  EXPECT_TRUE(second.Result());
  EXPECT_EQ(run.robot->ConnectCount(), 1);
  EXPECT_EQ(run.robot->MaxOpenLinks(), 1);
  EXPECT_EQ(run.Control().RightArmOffset(), 8);
}

TEST_F(ConnectionFlowTest, ARobotFoundJustInsideTheTimeOutConnectsAndIsCalibrated) {
  // The delay is chosen so that the whole attempt lasts 9.9 s. If the trial with 0.3 takes 0.5,
  // the fixed cost is 0.2, the delay becomes 0.3 + 9.9 - 0.5 = 9.7, and 9.7 + 0.2 = 9.9, just
  // under the ten-second limit.
  const double base = SecondsToConnect(0.3);
  ShellRun run(device, [base](ShellRun& r) { r.robot->MutableSettings().advertiseDelay = 0.3 + 9.9 - base; });
  StoreOffsets(*run.prefs, 0, 17, 0, 0);
  const double start = run.player.Clock().Now();
  ASSERT_TRUE(run.Connect());
  EXPECT_NEAR(run.player.Clock().Now() - start, 9.9, 0.05);
  EXPECT_EQ(run.Control().LeftArmOffset(), 17);
}

TEST_F(ConnectionFlowTest, ALinkThatComesUpAfterTheTimeOutGetsTheStoredOffsetsButKeepsWhatPlays) {
  const double base = SecondsToConnect(0.3);
  // The same sum with 10.6 puts the link about half a second after the check at 10.1 s, which
  // leaves a window in which the attempt has failed but the robot may still appear.
  ShellRun run(device, [base](ShellRun& r) { r.robot->MutableSettings().advertiseDelay = 0.3 + 10.6 - base; });
  StoreOffsets(*run.prefs, 17, -8, 25, -34);
  auto& popup = run.Find<BluetoothPopup>();
  popup.OpenPopup();
  popup.Connect();
  EXPECT_EQ(popup.Status(), BluetoothPopup::ConnectionStatus::Searching);
  run.player.StepSeconds(10.1);
  EXPECT_EQ(popup.Status(), BluetoothPopup::ConnectionStatus::Failed);
  EXPECT_FALSE(run.Bluetooth().IsConnected());
  run.Control().LeftArmAngle(40);  // a move plays meanwhile
  // Nothing calls Connect again here. The late link comes from the attempt that was reported as
  // failed, and the popup moves from Failed to Connected by itself.
  ASSERT_TRUE(run.player.StepUntil([&] { return run.Bluetooth().IsConnected(); }, 200));
  EXPECT_EQ(popup.Status(), BluetoothPopup::ConnectionStatus::Connected);
  EXPECT_EQ(Offsets(run.Control()), (std::array<float, 4>{17, -8, 25, -34}));
  EXPECT_EQ(run.Control().LeftArmAngle(), 40) << "no rest pose cuts the move";
}

TEST_F(ConnectionFlowTest, ARefusedPermissionFailsAtOnceWithoutASearchAndThePopupStaysOpen) {
  // Both permissions are missing and the prompts are answered with a refusal, so the attempt has
  // to end before the radio is used.
  ShellRun run(device, [](ShellRun& r) {
    for (const char* p : {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"}) {
      r.permissions->SetGranted(p, false);
      r.permissions->SetAnswer(p, platform::ScriptedPermissions::Answer::Deny);
    }
  });
  auto& popup = run.Find<BluetoothPopup>();
  // The popup's object is switched off to show that the button can still find and open it.
  popup.GetSceneObject().SetActive(false);
  run.Find<quor::BluetoothButton>().Clicked();
  EXPECT_TRUE(popup.ShowPopup()) << "found although its object is inactive";
  popup.Connect();
  ASSERT_TRUE(run.player.StepUntil([&] { return popup.Status() == BluetoothPopup::ConnectionStatus::Failed; }, 50));
  EXPECT_TRUE(popup.ShowPopup());
  EXPECT_EQ(run.robot->ConnectCount(), 0);
  EXPECT_FALSE(run.robot->IsScanning());
  EXPECT_TRUE(run.log.HasWarning("the Bluetooth permissions were refused"));
}

TEST_F(ConnectionFlowTest, ADropTurnsThePopupToDisconnectedAndOpensItAndTheReconnectionIsCalibrated) {
  ShellRun run(device);
  StoreOffsets(*run.prefs, 17, -8, 25, -34);
  ASSERT_TRUE(run.Connect());
  // Half a second gives the frames with the offsets time to reach the robot before its state is
  // recorded.
  run.player.StepSeconds(0.5);
  const platform::SimulatedRobotState calibrated = run.robot->State();
  // This guards the final comparison: if the calibrated state equalled the uncalibrated one, a
  // reconnection without offsets would pass too.
  ASSERT_NE(calibrated.servoSteps, (std::array<int, 4>{20, 20, 20, 20})) << "not the uncalibrated zero";
  auto& popup = run.Find<BluetoothPopup>();
  EXPECT_FALSE(popup.ShowPopup());
  run.robot->InjectDrop();
  ASSERT_TRUE(run.player.StepUntil([&] { return !run.Bluetooth().IsConnected(); }, 100));
  EXPECT_TRUE(popup.ShowPopup());
  EXPECT_EQ(popup.Status(), BluetoothPopup::ConnectionStatus::Disconnected);
  // The test does not ask for this connection; the app has to look for the robot again after the
  // drop.
  ASSERT_TRUE(run.player.StepUntil([&] { return run.Bluetooth().IsConnected(); }, 1500)) << "no reconnection";
  EXPECT_EQ(popup.Status(), BluetoothPopup::ConnectionStatus::Connected);
  // Until a new frame arrives the robot could still report its state from before the drop, so the
  // test waits for one more frame than it has counted.
  const size_t before = run.robot->Frames().size();
  ASSERT_TRUE(run.player.StepUntil([&] { return run.robot->Frames().size() > before; }, 100));
  EXPECT_EQ(run.robot->State(), calibrated) << "the frames after the reconnection carry the offsets";
}

TEST_F(ConnectionFlowTest, AManagerMadeWhileTheRobotIsConnectedStartsConnected) {
  ShellRun run(device);
  ASSERT_TRUE(run.Connect());
  // The removal takes effect in the next frame, so a step is needed before the new manager is
  // made.
  engine::Destroy(*engine::CurrentWorld().FindObject("Bluetooth"));
  run.player.Step();
  auto& fresh = engine::CreateObject("Bluetooth again").AddComponent<quor::BluetoothManager>();
  run.player.Step();
  // The link was up before this manager existed, so it cannot learn of it from a change and has to
  // read the present state when it starts. Opening a game afterwards shows that the home page
  // accepts the new manager as connected.
  EXPECT_TRUE(fresh.IsConnected());
  run.Home().ChangeSceneToGames(shell_tests::kGame);
  ASSERT_TRUE(run.player.StepUntil([&] { return run.ActiveScene() == "game"; }, 100));
}

TEST_F(ConnectionFlowTest, StoredOffsetsAreClampedAndNonFiniteOnesReadAsZero) {
  ShellRun run(device);
  struct Case {
    float stored;
    float read;
  };
  // Finite values are limited to -170 to 170, so 400 reads as 170 and -1000 as -170. Infinity
  // reads as 0 and not as the nearest limit. NaN needs its own check, because its comparisons with
  // the limits are all false.
  const Case cases[] = {{0, 0},
                        {-12.5f, -12.5f},
                        {170, 170},
                        {400, 170},
                        {-1000, -170},
                        {std::numeric_limits<float>::quiet_NaN(), 0},
                        {std::numeric_limits<float>::infinity(), 0},
                        {-std::numeric_limits<float>::infinity(), 0}};
  for (const Case& c : cases) {
    run.prefs->SetFloat(CalibrationManager::LEFT_SHOULDER_KEY, c.stored);
    EXPECT_EQ(CalibrationManager::ReadStoredOffset(CalibrationManager::LEFT_SHOULDER_KEY), c.read) << c.stored;
  }
  // Text under a number's key and a missing key both read as 0, so a damaged store costs the
  // calibration and not the start.
  run.prefs->SetString(CalibrationManager::RIGHT_ARM_KEY, "twelve");
  EXPECT_EQ(CalibrationManager::ReadStoredOffset(CalibrationManager::RIGHT_ARM_KEY), 0);
  EXPECT_EQ(CalibrationManager::ReadStoredOffset("missing"), 0);
  EXPECT_TRUE(run.log.HasWarning("out of range"));
  EXPECT_TRUE(run.log.HasWarning("is not a number"));
}

}  // namespace
