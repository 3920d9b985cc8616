/*
 * Checks the control facade that sits on top of the robot transport: how it is found, which events
 * it passes on, and how its setters change the command frame. Setters write into a byte array held
 * by the robot's status, and getters answer from what was stored, so the tests compare both. Most
 * checks follow the call directly, without a step of the clock. The last test covers a robot
 * object on which the user-action controller is absent.
 */
#include <functional>

#include "tests/app/robot/link/RobotLinkFixture.h"

namespace robot_link_tests {
namespace {

TEST_F(RobotLink, TheManagerReachesTheFacadeOnItsObjectAndASecondManagerDestroysItself) {
  ASSERT_EQ(quor::QuorControlManager::Instance(), manager);
  EXPECT_EQ(manager->QuorControl(), static_cast<quor::IQuorControl*>(control));
  auto& other = engine::CreateObject("Robot 2");
  // The robot and the manager each allow one instance. Adding a second one destroys the new object
  // within the call and leaves the registered instance as it was.
  other.AddComponent<quor::BleRobot>();
  EXPECT_FALSE(other.IsAlive());
  auto& third = engine::CreateObject("Manager 2");
  third.AddComponent<quor::QuorControlManager>();
  EXPECT_FALSE(third.IsAlive());
  EXPECT_EQ(quor::QuorControlManager::Instance(), manager);
  EXPECT_EQ(quor::BleRobot::Instance(), robot);
}

TEST_F(RobotLink, TheFacadeIsReadyAtStartAndLogsIt) {
  EXPECT_TRUE(control->IsControllerReady());
  EXPECT_TRUE(log.HasInfo("Controller ready"));
  int calls = 0;
  // The ready event is not replayed for late subscribers. Code that may subscribe after the start
  // has to ask IsControllerReady as well.
  auto late = control->OnControllerReady().Connect([&] { ++calls; });
  player.Step(5);
  EXPECT_EQ(calls, 0);
}

TEST_F(RobotLink, OnlyConnectionChangesOfTheTransportRaiseOnConnectedChanged) {
  std::vector<bool> changes;
  auto connection = control->OnConnectedChanged().Connect([&](bool up) { changes.push_back(up); });
  robot->Connect();
  // Searching is a change of the transport's state too, but the event must stay silent until the
  // link is really up.
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsSearching(); }, 100));
  EXPECT_TRUE(changes.empty());
  ASSERT_TRUE(player.StepUntil([&] { return robot->IsConnected(); }, 600));
  EXPECT_EQ(changes, std::vector<bool>{true});
  EXPECT_TRUE(control->IsConnected());
  // The false must be delivered before Disconnect returns, as no step follows.
  control->Disconnect();
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// Values are rounded or limited on their way into the frame, so a getter can differ from the
// argument: 2.5 reads back as 2, 3.5 as 4, -75 as -60 and 90 as 77. A wheel speed of 5 is stored
// as 3 in byte 5 and still reads back as 5.
TEST_F(RobotLink, GettersReturnWhatTheFrameStored) {
  control->RightWheelSpeed(2.5f);
  EXPECT_FLOAT_EQ(control->RightWheelSpeed(), 2.0f);
  control->LeftWheelSpeed(5);
  EXPECT_FLOAT_EQ(control->LeftWheelSpeed(), 5.0f);
  EXPECT_EQ(robot->Status().BleCommandArray()[5], 3);
  control->RightShoulderAngle(-75);
  EXPECT_FLOAT_EQ(control->RightShoulderAngle(), -60.0f);
  control->RightShoulderAngle(90);
  EXPECT_FLOAT_EQ(control->RightShoulderAngle(), 77.0f);
  control->LeftArmOffset(3.5f);
  EXPECT_FLOAT_EQ(control->LeftArmOffset(), 4.0f);
}

// Byte 1 holds the LED state: 3 for Fade, 0 for off. SetRestPose turns the LED off by default, and
// passing false leaves the byte alone.
TEST_F(RobotLink, TheLedIsWrittenAtOnceAndTheRestPoseTurnsItOffOnlyWhenAsked) {
  control->Led(quor::LedStatus::Fade);
  EXPECT_EQ(robot->Status().BleCommandArray()[1], 3);
  control->SetRestPose(false);
  EXPECT_EQ(robot->Status().BleCommandArray()[1], 3);
  control->SetRestPose();
  EXPECT_EQ(robot->Status().BleCommandArray()[1], 0);
}

TEST_F(RobotLink, AnOffsetEntersTheFrameOnlyWithTheNextAngleOrTheRestPose) {
  // The reference follows the live frame, so the later checks see changes without fetching it
  // again.
  const auto& frame = robot->Status().BleCommandArray();
  control->RightShoulderOffset(17);
  // Still 20, the value before the offset was set. The rest pose then recomputes the byte with the
  // offset of 17 and gives 22.
  EXPECT_EQ(frame[6], 0x14);
  control->SetRestPose(false);
  EXPECT_EQ(frame[6], 22);
}

TEST_F(RobotLink, StartConnectingStartsTheAttemptAndPutsTheFrameIntoTheRestPose) {
  control->Led(quor::LedStatus::On);
  // Moves the arm away from rest first, so that finding 0x14 in byte 7 afterwards shows that
  // StartConnecting wrote the rest pose.
  control->RightArmAngle(60);
  control->StartConnecting();
  EXPECT_TRUE(robot->Connecting());
  EXPECT_EQ(robot->Status().BleCommandArray()[7], 0x14);
  EXPECT_EQ(robot->Status().BleCommandArray()[1], 1);  // the LED is left as it was
}

TEST_F(RobotLink, CheckPermissionAsyncAnswersAtOnce) {
  // The task is already complete when it is returned, so reading Result needs no step of the
  // clock. A refusal is a false result, not a failed task.
  auto granted = control->CheckPermissionAsync();
  ASSERT_TRUE(granted.IsCompleted());
  EXPECT_TRUE(granted.Result());
  permissions->SetGranted("android.permission.BLUETOOTH_SCAN", false);
  permissions->SetAnswer("android.permission.BLUETOOTH_SCAN", platform::ScriptedPermissions::Answer::Deny);
  EXPECT_FALSE(control->CheckPermissionAsync().Result());
}

// A robot object without the user-action controller: the operations that stand on it are refused
// with the controller's name, and a pose-session start without a pose driver fails its task.
TEST_F(RobotLink, WithoutAUserActionControllerItsOperationsAreRefusedByName) {
  const std::function<void()> calls[] = {
      [this] { control->PlayAction("forward"); }, [this] { control->StartMirroring(); },
      [this] { control->GetUserActions(); },      [this] { (void)control->IsMirroring(); },
      [this] { control->StopAction(); },
  };
  // ADD_FAILURE records the problem without ending the loop, so one call that does not throw still
  // leaves the others to be tried. An exception of another type is not caught here and fails the
  // test.
  for (const auto& call : calls) {
    try {
      call();
      ADD_FAILURE() << "the call should have thrown";
    } catch (const engine::InvalidOperationException& e) {
      EXPECT_STREQ(e.what(), "userActionController not present");
    }
  }
  // This call does not throw like the ones above: the error is carried by the returned task, so a
  // caller has to look at the task to notice it.
  auto started = control->StartAIAsync();
  ASSERT_TRUE(started.IsCompleted());
  EXPECT_TRUE(started.IsFaulted());
}

}  // namespace
}  // namespace robot_link_tests
