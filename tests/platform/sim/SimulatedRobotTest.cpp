/*
 * Checks the simulated robot, first its frame decoder alone and then whole sessions through the
 * central interface: initialise, scan, connect, write. Every answer comes from a callback that the
 * player runs after a delay in engine time, so a test makes a call, steps the player past the
 * delay and compares the lines gathered in Reports. Tests that need a link start with
 * ConnectToTheRobot, which leaves the reports empty. Others inject faults such as a dropped link,
 * a lost completion or a failed initialisation, or alter the settings before they begin.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/TestPlayer.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"

using platform::SimulatedRobot;
using platform::SimulatedRobotState;

namespace {

// The tests compare identifiers as text, so the spelling and the upper case must match what the
// robot reports.
constexpr const char* kService = "0000FFF0-0000-1000-8000-00805F9B34FB";
constexpr const char* kWrite = "0000FFF1-0000-1000-8000-00805F9B34FB";
constexpr const char* kNotify = "0000FFF2-0000-1000-8000-00805F9B34FB";
constexpr const char* kSecond = "SIM:QU:0R:00:00:02";

// A frame with the header, the LED mode, both wheels and the four servo steps set, the rest zero.
std::vector<uint8_t> Frame(uint8_t led, uint8_t rightDirection, uint8_t rightSpeed, uint8_t leftDirection,
                           uint8_t leftSpeed, std::vector<uint8_t> servos = {20, 20, 20, 20}) {
  // A frame is 20 bytes: the header 0xA5, the LED mode, direction and speed of the right wheel,
  // the same for the left wheel, four servo steps in bytes 6 to 9, then ten zero bytes. The servo
  // list must hold at least four entries.
  std::vector<uint8_t> f(20, 0);
  f[0] = 0xA5;
  f[1] = led;
  f[2] = rightDirection;
  f[3] = rightSpeed;
  f[4] = leftDirection;
  f[5] = leftSpeed;
  for (size_t i = 0; i < 4; ++i) f[6 + i] = servos[i];
  return f;
}

// What the central reported, in order, as readable lines.
struct Reports {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // Matches whole lines, so a name with a suffix does not pass for the plain one.
  bool Has(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
};

// A test player at 0.01 s frames with one simulated robot at its default settings, driven through
// the central interface as the app's transport drives it.
class SimulatedRobotTest : public ::testing::Test {
 protected:
  SimulatedRobotTest() : player(0.01) {}

  void Initialize() {
    // The two flags ask for the central role and not the peripheral one; the robot answers the
    // other way round with an error.
    robot->Initialize(
        true, false, [this] { reports.Add("ready"); }, [this](const std::string& e) { reports.Add("error " + e); });
  }

  void Scan() {
    robot->ScanForPeripheralsWithServices(
        [this](const std::string& id, const std::string& name) { reports.Add("found " + id + " " + name); });
  }

  void Connect(const std::string& identifier) {
    robot->ConnectToPeripheral(
        identifier, [this](const std::string& id) { reports.Add("connected " + id); },
        [this](const std::string& id, const std::string& service) { reports.Add("service " + id + " " + service); },
        [this](const std::string&, const std::string&, const std::string& characteristic) {
          reports.Add("characteristic " + characteristic);
        },
        [this](const std::string& id) { reports.Add("disconnected " + id); });
  }

  void Write(std::vector<uint8_t> bytes) {
    // Aims at the first robot's write characteristic whatever is linked at the time, so tests can
    // also use it to write without a link.
    robot->WriteCharacteristic(robot->GetSettings().identifier, kService, kWrite, std::move(bytes), false,
                               [this](const std::string& result) { reports.Add("written " + result); });
  }

  // Initialises, scans until the robot is found and connects to it (at most 2 s of engine time).
  void ConnectToTheRobot() {
    Initialize();
    ASSERT_TRUE(player.StepUntil([this] { return reports.Has("ready"); }, 200));
    // No scan is made here: a connection needs only the identifier, not an earlier report of the
    // device.
    Connect(robot->GetSettings().identifier);
    ASSERT_TRUE(player.StepUntil([this] { return robot->IsLinked(); }, 200)) << "the robot never linked";
    // Drops the lines of the set-up so that a test can compare the whole list with what it caused
    // itself.
    reports.lines.clear();
  }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  // Held by a shared pointer that a test can reset while callbacks are still waiting in the
  // player.
  std::shared_ptr<SimulatedRobot> robot = std::make_shared<SimulatedRobot>();
  Reports reports;
};

}  // namespace

TEST(SimulatedRobotDecode, ReadsTheLedTheSignedWheelSpeedsAndTheServoAngles) {
  // The wheels count direction the opposite way round. For the right wheel 1 is forward and 2
  // backward, for the left wheel 2 is forward and 1 backward. So right (1, 3) with left (2, 2)
  // gives speeds 3 and 2, while right (2, 1) with left (1, 3) gives -1 and -3.
  struct Case {
    const char* name;
    std::vector<uint8_t> frame;
    // Listed as right wheel, left wheel, servo steps, servo angles and LED mode; the LED comes
    // last here although it is the second byte of the frame.
    SimulatedRobotState expected;
  };
  // Steps of 20 are the rest pose (0 degrees); servos 1 and 3 count up with the angle, 2 and 4 down.
  const std::vector<Case> cases = {
      {"rest pose", Frame(0, 0, 0, 0, 0), {0, 0, {20, 20, 20, 20}, {0, 0, 0, 0}, 0}},
      {"both wheels forward, LED on", Frame(1, 1, 3, 2, 2), {3, 2, {20, 20, 20, 20}, {0, 0, 0, 0}, 1}},
      {"both wheels backward, LED flashing", Frame(2, 2, 1, 1, 3), {-1, -3, {20, 20, 20, 20}, {0, 0, 0, 0}, 2}},
      {"no direction means standing whatever the speed", Frame(3, 0, 3, 0, 2), {0, 0, {20, 20, 20, 20}, {}, 3}},
      {"servo steps either side of the rest pose",
       Frame(0, 0, 0, 0, 0, {30, 10, 0, 40}),
       {0, 0, {30, 10, 0, 40}, {85.0f, 85.0f, -170.0f, -170.0f}, 0}},
  };
  // One servo step is 8.5 degrees. In the last case servo 1 gives (30 - 20) * 8.5 = 85 and servo
  // 2, which counts down, (20 - 10) * 8.5 = 85; servo 3 gives (0 - 20) * 8.5 = -170 and servo 4
  // (20 - 40) * 8.5 = -170.
  for (const auto& c : cases) {
    SimulatedRobotState state;
    ASSERT_TRUE(SimulatedRobot::Decode(c.frame, state)) << c.name;
    EXPECT_EQ(state, c.expected) << c.name;
  }
}

TEST(SimulatedRobotDecode, RefusesAFrameOfAnotherLengthOrWithoutTheHeaderAndLeavesTheStateAlone) {
  // Each frame is wrong in one way only: a header of 0xA4, 19 bytes, or 21 bytes. Apart from that
  // they would decode, so no other check can be the one that refuses them.
  std::vector<uint8_t> noHeader = Frame(1, 1, 3, 1, 3);
  noHeader[0] = 0xA4;
  std::vector<uint8_t> tooShort = Frame(1, 1, 3, 1, 3);
  tooShort.pop_back();
  std::vector<uint8_t> tooLong = Frame(1, 1, 3, 1, 3);
  tooLong.push_back(0);
  for (const auto& frame : {noHeader, tooShort, tooLong, std::vector<uint8_t>{}}) {
    SimulatedRobotState state;
    // Set to something other than the default, so that a decoder which cleared the state before
    // refusing would be noticed.
    state.led = 2;
    EXPECT_FALSE(SimulatedRobot::Decode(frame, state)) << frame.size() << " bytes";
    EXPECT_EQ(state.led, 2);
  }
}

TEST_F(SimulatedRobotTest, ASessionGoesFromInitialisingThroughScanningAndConnectingToADecodedWrite) {
  Initialize();
  EXPECT_TRUE(reports.lines.empty()) << "a callback ran inside the call that asked for it";
  player.StepSeconds(0.05);
  EXPECT_EQ(reports.lines, std::vector<std::string>{"ready"});
  EXPECT_TRUE(robot->IsInitialized());

  Scan();
  EXPECT_TRUE(robot->IsScanning());
  player.StepSeconds(0.25);
  // The one line is the earlier ready. The robot is reported 0.3 s after the scan starts, so 0.25
  // s is too early and the next 0.06 s takes it past the mark.
  EXPECT_EQ(reports.lines.size(), 1u) << "the robot is reported after the advertising delay, not before";
  player.StepSeconds(0.06);
  EXPECT_TRUE(reports.Has("found SIM:QU:0R:00:00:01 QUOr"));
  robot->StopScan();
  EXPECT_FALSE(robot->IsScanning());

  reports.lines.clear();
  Connect(robot->GetSettings().identifier);
  EXPECT_FALSE(robot->IsLinked());
  player.StepSeconds(0.1);
  // The order is fixed: the connection, then the service, then its characteristics with the notify
  // one ahead of the write one.
  EXPECT_EQ(reports.lines, (std::vector<std::string>{
                               "connected SIM:QU:0R:00:00:01", std::string("service SIM:QU:0R:00:00:01 ") + kService,
                               std::string("characteristic ") + kNotify, std::string("characteristic ") + kWrite}));
  EXPECT_TRUE(robot->IsLinked());
  EXPECT_EQ(robot->ConnectCount(), 1);

  reports.lines.clear();
  SimulatedRobotState seen;
  int changes = 0;
  // The handler refers to local variables, so it must not run after this test body; here the last
  // step comes before the end.
  robot->onStateChanged = [&](const SimulatedRobotState& s) {
    seen = s;
    ++changes;
  };
  Write(Frame(1, 1, 2, 2, 2));
  EXPECT_TRUE(robot->Frames().empty()) << "the frame arrives after the write latency";
  player.StepSeconds(0.02);
  EXPECT_EQ(reports.lines, std::vector<std::string>{"written OK"});
  ASSERT_EQ(robot->Frames().size(), 1u);
  EXPECT_EQ(robot->Frames()[0].bytes, Frame(1, 1, 2, 2, 2));
  // Arrival is stamped in engine time. The tolerance is one frame of 0.01 s with a little added
  // for rounding.
  EXPECT_NEAR(robot->Frames()[0].time, player.Clock().Now(), 0.011);
  EXPECT_EQ(robot->State().rightWheel, 2);
  EXPECT_EQ(robot->State().leftWheel, 2);
  EXPECT_EQ(robot->State().led, 1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seen, robot->State());
}

TEST_F(SimulatedRobotTest, TheStateChangeIsReportedOnlyForAFrameThatChangesTheDecodedState) {
  ConnectToTheRobot();
  int changes = 0;
  robot->onStateChanged = [&](const SimulatedRobotState&) { ++changes; };
  Write(Frame(1, 0, 0, 0, 0));
  Write(Frame(1, 0, 0, 0, 0));
  Write(Frame(0, 0, 0, 0, 0));
  player.StepSeconds(0.05);
  EXPECT_EQ(robot->Frames().size(), 3u);
  // The first frame turns the LED from 0 to 1, the second repeats it and the third turns it back
  // to 0: three frames are received and two changes reported.
  EXPECT_EQ(changes, 2);
}

TEST_F(SimulatedRobotTest, AFrameThatDoesNotDecodeIsKeptCountedAndWarnedAboutAndTheWriteStillCompletes) {
  ConnectToTheRobot();
  // The header is right but the length is not. The writer still gets OK, because the result speaks
  // of delivery and not of whether the robot understood the frame.
  Write({0xA5, 1, 2});
  player.StepSeconds(0.05);
  EXPECT_EQ(robot->Frames().size(), 1u);
  EXPECT_EQ(robot->RejectedFrames(), 1);
  EXPECT_EQ(robot->State(), SimulatedRobotState{});
  EXPECT_TRUE(log.HasWarning("Simulated robot: a frame of 3 bytes was rejected."));
  EXPECT_TRUE(reports.Has("written OK"));
}

TEST_F(SimulatedRobotTest, AWriteOffTheLinkOrToAnotherCharacteristicIsAnsweredNotConnectedAndNotReceived) {
  Initialize();
  player.StepSeconds(0.05);
  Write(Frame(1, 0, 0, 0, 0));  // not linked yet
  player.StepSeconds(0.05);
  EXPECT_TRUE(reports.Has("written Not connected"));

  // The helper initialises once more and clears the reports, so the answer to the unlinked write
  // does not show up below.
  ConnectToTheRobot();
  // The link is up this time; the characteristic is the wrong one, and it gets the same answer as
  // a missing link.
  robot->WriteCharacteristic(robot->GetSettings().identifier, kService, kNotify, Frame(1, 0, 0, 0, 0), false,
                             [this](const std::string& result) { reports.Add("notify " + result); });
  player.StepSeconds(0.05);
  EXPECT_EQ(reports.lines, std::vector<std::string>{"notify Not connected"});
  EXPECT_TRUE(robot->Frames().empty());
}

TEST_F(SimulatedRobotTest, ADropReportsTheDisconnectionLaterAndCancelsTheLinksPendingWrites) {
  ConnectToTheRobot();
  Write(Frame(1, 0, 0, 0, 0));
  // The link state changes inside the call while the callback waits for a later step, so code may
  // find the link down before it is told.
  robot->InjectDrop();
  EXPECT_FALSE(robot->IsLinked());
  EXPECT_TRUE(reports.lines.empty()) << "the disconnection is reported inside the call";
  player.StepSeconds(0.05);
  // The pending write gets no answer of its own: the disconnection is the only line, and whoever
  // waits for a write must treat it as the end of that write too.
  EXPECT_EQ(reports.lines, std::vector<std::string>{"disconnected SIM:QU:0R:00:00:01"});
  EXPECT_TRUE(robot->Frames().empty()) << "a write issued on the dropped link arrived";

  // Closing links when none is up reports nothing.
  robot->DisconnectAll();
  player.StepSeconds(0.05);
  EXPECT_EQ(reports.lines.size(), 1u);
}

TEST_F(SimulatedRobotTest, ALostCompletionLosesOnlyTheNextWritesDoneCallback) {
  ConnectToTheRobot();
  robot->LoseNextWriteCompletion();
  // The first write takes up the loss and the second is answered as usual, so the single OK
  // belongs to the second although both frames arrive.
  Write(Frame(1, 0, 0, 0, 0));
  Write(Frame(0, 0, 0, 0, 0));
  player.StepSeconds(0.05);
  EXPECT_EQ(robot->Frames().size(), 2u) << "the robot still receives the frame whose completion is lost";
  EXPECT_EQ(reports.lines, std::vector<std::string>{"written OK"});
}

TEST_F(SimulatedRobotTest, WithoutTheWriteCharacteristicTheRobotOffersTheNotifyOneAloneUntilItIsBack) {
  // The robot counts as linked even without the write characteristic, so the helper still
  // succeeds.
  robot->OmitWriteCharacteristic(true);
  ConnectToTheRobot();
  // The helper has cleared the lines of its own connection, so a second one is made to see what is
  // offered.
  robot->DisconnectAll();
  Connect(robot->GetSettings().identifier);
  player.StepSeconds(0.1);
  EXPECT_TRUE(reports.Has(std::string("characteristic ") + kNotify));
  EXPECT_FALSE(reports.Has(std::string("characteristic ") + kWrite));

  reports.lines.clear();
  // Takes effect at the next connection, hence the disconnect and the new connect below.
  robot->OmitWriteCharacteristic(false);
  robot->DisconnectAll();
  Connect(robot->GetSettings().identifier);
  player.StepSeconds(0.1);
  EXPECT_TRUE(reports.Has(std::string("characteristic ") + kWrite));
}

TEST_F(SimulatedRobotTest, AnInitialisationFailureReportsItsTextUntilItIsCleared) {
  robot->FailInitialization("adapter off");
  Initialize();
  player.StepSeconds(0.05);
  EXPECT_EQ(reports.lines, std::vector<std::string>{"error adapter off"});
  EXPECT_FALSE(robot->IsInitialized());

  // Takes the failure back: the same robot can then be initialised without being made anew.
  robot->FailInitialization("");
  Initialize();
  player.StepSeconds(0.05);
  // Only the last line is compared, since the earlier error is still in the list.
  EXPECT_EQ(reports.lines.back(), "ready");
  EXPECT_TRUE(robot->IsInitialized());
}

TEST_F(SimulatedRobotTest, OnlyTheCentralRoleIsAnswered) {
  robot->Initialize(
      false, true, [this] { reports.Add("ready"); }, [this](const std::string& e) { reports.Add("error " + e); });
  player.StepSeconds(0.05);
  EXPECT_EQ(reports.lines, std::vector<std::string>{"error The simulated robot only answers a central."});
}

TEST_F(SimulatedRobotTest, AScanBeforeInitialisingReportsNothingAndWarns) {
  Scan();
  player.StepSeconds(0.5);
  EXPECT_TRUE(reports.lines.empty());
  // The refused scan is not remembered either, so initialising afterwards would need a new Scan.
  EXPECT_FALSE(robot->IsScanning());
  EXPECT_TRUE(log.HasWarning("Simulated robot: scan asked before the API was initialised."));
}

TEST_F(SimulatedRobotTest, OtherDevicesAndASecondDeviceOfTheSameNameAreReportedBeforeTheRobot) {
  robot->AdvertiseOther("SIM:OT:HE:R0:00:01", "Headphones");
  robot->AdvertiseSecondDevice(true);
  Initialize();
  player.StepSeconds(0.05);
  reports.lines.clear();
  Scan();
  // Just past the 0.3 s delay of the robot, by which time the other two have been reported ahead
  // of it. The second device shares the robot's name, so only the identifier tells them apart.
  player.StepSeconds(0.31);
  EXPECT_EQ(reports.lines,
            (std::vector<std::string>{"found SIM:OT:HE:R0:00:01 Headphones", std::string("found ") + kSecond + " QUOr",
                                      "found SIM:QU:0R:00:00:01 QUOr"}));

  // The second device connects but offers no robot service, so the robot does not count as linked.
  robot->StopScan();
  reports.lines.clear();
  Connect(kSecond);
  player.StepSeconds(0.1);
  EXPECT_EQ(reports.lines,
            (std::vector<std::string>{std::string("connected ") + kSecond, std::string("service ") + kSecond + " 180A",
                                      "characteristic 2A29"}));
  // A connection alone does not make a link: this device was connected and listed a service, but
  // not the one the robot is known by.
  EXPECT_FALSE(robot->IsLinked());
}

TEST_F(SimulatedRobotTest, StoppingOrRestartingAScanDropsTheReportsOfTheEarlierScan) {
  Initialize();
  player.StepSeconds(0.05);
  reports.lines.clear();
  Scan();
  robot->StopScan();
  player.StepSeconds(0.5);
  EXPECT_TRUE(reports.lines.empty());

  Scan();
  player.StepSeconds(0.1);
  Scan();  // the first scan's report would fall 0.2 s from now
  // Counted from the first scan, the time is now 0.35 s. The first report was due at 0.3 s and was
  // dropped; the second scan began at 0.1 s, so its report is due at 0.4 s and falls within the
  // next step.
  player.StepSeconds(0.25);
  EXPECT_TRUE(reports.lines.empty());
  player.StepSeconds(0.1);
  EXPECT_EQ(reports.lines.size(), 1u);
}

TEST_F(SimulatedRobotTest, DeInitialisingEndsTheScanAndAPeripheralThatIsNotThereNeverConnects) {
  Initialize();
  player.StepSeconds(0.05);
  // An unknown identifier brings neither a connection nor an error, so a caller needs a time limit
  // of its own.
  Connect("SIM:NO:BO:DY:00:00");
  Scan();
  robot->DeInitialize([this] { reports.Add("de-initialised"); });
  player.StepSeconds(0.5);
  // Half a second is longer than the scan delay, so the absent found line shows that
  // de-initialising cancelled the pending report.
  EXPECT_EQ(reports.lines, (std::vector<std::string>{"ready", "de-initialised"}));
  EXPECT_FALSE(robot->IsInitialized());
  EXPECT_FALSE(robot->IsScanning());
  EXPECT_EQ(robot->ConnectCount(), 0);
}

TEST_F(SimulatedRobotTest, SettingsChangeTheNameAndTheDelays) {
  robot->MutableSettings().name = "QUOr-7";
  // Set before Initialize, which uses it: nothing at 0.45 s, ready by 0.51 s. The scan delay keeps
  // its own value of 0.3 s.
  robot->MutableSettings().initDelay = 0.5;
  Initialize();
  player.StepSeconds(0.45);
  EXPECT_TRUE(reports.lines.empty());
  player.StepSeconds(0.06);
  ASSERT_EQ(reports.lines, std::vector<std::string>{"ready"});
  Scan();
  player.StepSeconds(0.31);
  EXPECT_TRUE(reports.Has("found SIM:QU:0R:00:00:01 QUOr-7"));
}

TEST_F(SimulatedRobotTest, CallbacksDueAfterTheRobotIsGoneNeverRun) {
  Initialize();
  // Drops the last reference while the ready callback is still due. The player goes on stepping,
  // and the waiting callback must notice that the robot is gone and do nothing.
  robot.reset();
  player.StepSeconds(0.2);
  EXPECT_TRUE(reports.lines.empty());
}
