#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/robot/defaultactions/DefaultActions.h"
#include "tests/app/robot/mirroring/MirroringFixture.h"

namespace mirroring_tests {
namespace {

// The robot's servos move in steps of 8.5 degrees, and a channel is resent only once it moved by
// more than 12: a received angle may trail the smoothed value by that much.
constexpr float kServoSlack = 4.25f + 12.0f;
// From a tracking update to the frame the robot receives: the queues read about two camera frames
// behind (0.067 s at 30 results per second) plus the frame between two results, and the write goes
// out at the first fixed step more than 0.1 s after the last one completed.
constexpr double kLag = 0.067 + 0.034 + 0.02 + 0.12 + 0.02;

struct Servo {
  int index;  // 0..3: servo 1..4
  std::function<float(const MirroringScene::Arrival&)> channel;
};

class ArmSweep : public MirroringScene, public testing::WithParamInterface<bool> {};

// The right arm rises from hanging to pointing at the camera and then swings out sideways, the left
// arm rises half-way; the robot's servos follow behind the smoothing and the pacing of the writes.
TEST_P(ArmSweep, TheServosTheRobotDecodesFollowAScriptedArmSweepWithinTheUpdateRuleAndTheQueueDelay) {
  const bool mirrored = GetParam();
  Start({Pose(0, 90), Pose(1, 90), Pose(3, 0, 0, 40), Pose(4, 0, 60, 40), Pose(5, 0, 60, 40)});
  controller->MirrorMovement(mirrored);
  controller->StartMirroring();
  EXPECT_TRUE(log.HasInfo("Mirroring started"));
  const double from = Now();
  Run(5.5);

  // The servo table: right pitch to the robot's left arm (servo 3), right yaw to its left shoulder
  // (servo 4), left pitch to its right arm (servo 2), left yaw negated to its right shoulder (servo 1);
  // mirrored, the sides swap and the yaws swap their signs.
  using A = MirroringScene::Arrival;
  const std::vector<Servo> servos = {
      {mirrored ? 1 : 2, [](const A& a) { return 90 - a.right.pitch; }},
      {mirrored ? 0 : 3, [](const A& a) { return a.right.yaw; }},
      {mirrored ? 2 : 1, [](const A& a) { return 90 - a.left.pitch; }},
      {mirrored ? 3 : 0, [](const A& a) { return -a.left.yaw; }},
  };
  int checked = 0;
  for (const auto& frame : FramesSince(from + 0.5)) {
    for (const auto& servo : servos) {
      const auto [low, high] =
          ArrivedRange(frame.time - kLag, frame.time, [&](const A& a) { return servo.channel(a); });
      const float angle = frame.state.servoAngles[static_cast<std::size_t>(servo.index)];
      EXPECT_GE(angle, low - kServoSlack) << "servo " << servo.index + 1 << " at " << frame.time - from;
      EXPECT_LE(angle, high + kServoSlack) << "servo " << servo.index + 1 << " at " << frame.time - from;
    }
    ++checked;
  }
  EXPECT_GT(checked, 25);
  // The script's last pose, within the update rule.
  const auto last = FramesSince(from).back().state.servoAngles;
  EXPECT_NEAR(last[static_cast<std::size_t>(servos[0].index)], 90, kServoSlack);
  EXPECT_NEAR(last[static_cast<std::size_t>(servos[1].index)], 60, kServoSlack);
  EXPECT_NEAR(last[static_cast<std::size_t>(servos[2].index)], 50, kServoSlack);
  EXPECT_NEAR(last[static_cast<std::size_t>(servos[3].index)], 0, 4.25f);
  EXPECT_GT(last[static_cast<std::size_t>(servos[0].index)], 70);
}

INSTANTIATE_TEST_SUITE_P(MirroredOrNot, ArmSweep, testing::Bool());

struct WheelCase {
  const char* script;
  bool mirrored;
  bool rotation;
  float direction;
  int left, right;
  double span;
};

class BodyMove : public MirroringScene, public testing::WithParamInterface<WheelCase> {};

// A turn of 120 degrees in half a second becomes one 3.7 s turn on the spot (the other way round
// with the arms swapped); a step toward the camera, one 1 s drive backwards, whatever the mirror.
TEST_P(BodyMove, ABodyTurnOrAStepBecomesOneTimedWheelMove) {
  const WheelCase& c = GetParam();
  Start(platform::PoseGenerator::Script(c.script));
  controller->MirrorMovement(c.mirrored);
  controller->StartMirroring();
  const double from = Now();
  Run(6);

  const auto& moves = mirror->LiveRotations();
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0].Rotation, c.rotation);
  EXPECT_EQ(moves[0].Direction, c.direction);
  EXPECT_FLOAT_EQ(moves[0].TimeStampEnd - moves[0].TimeStampBegin, static_cast<float>(c.span));
  // The script moves at 1 s after tracking began; the move is read behind the smoothing.
  EXPECT_GT(moves[0].TimeStampBegin, 1.0f);
  EXPECT_LT(moves[0].TimeStampBegin, 1.9f);

  double began = -1, stopped = -1;
  for (const auto& frame : FramesSince(from)) {
    const bool driving = frame.state.leftWheel != 0 || frame.state.rightWheel != 0;
    if (driving && began < 0) {
      began = frame.time;
      EXPECT_EQ(frame.state.leftWheel, c.left);
      EXPECT_EQ(frame.state.rightWheel, c.right);
    }
    if (!driving && began >= 0 && stopped < 0) stopped = frame.time;
  }
  ASSERT_GE(began, 0) << "the wheels never turned";
  ASSERT_GE(stopped, 0) << "the wheels never stopped";
  EXPECT_NEAR(stopped - began, c.span, 0.15);
}

INSTANTIATE_TEST_SUITE_P(TurnsAndSteps, BodyMove,
                         testing::Values(WheelCase{"turn", false, true, 1, -3, 3, 3.7},
                                         WheelCase{"turn", true, true, 1, 3, -3, 3.7},
                                         WheelCase{"step", false, false, -1, -3, -3, 1.0},
                                         WheelCase{"step", true, false, -1, -3, -3, 1.0}));

using LiveMirroring = MirroringScene;

// Turned 60 degrees from the camera (no turn on the spot, but past the facing check), the user
// raises the right arm: the robot's arm holds until the user faces the camera again.
TEST_F(LiveMirroring, TurnedAwayFromTheCameraTheArmsHoldUntilTheUserFacesItAgain) {
  Start({Pose(0, 90), Pose(1, 90), Pose(1.5, 90, 0, 90, 60), Pose(2.5, 0, 0, 90, 60), Pose(3.5, 0, 0, 90, 60),
         Pose(4, 0), Pose(5, 0)});
  controller->StartMirroring();
  const double from = Now();
  Run(5.5);
  EXPECT_TRUE(mirror->LiveRotations().empty());
  bool raised = false;
  for (const auto& frame : FramesSince(from)) {
    const float leftArm = frame.state.servoAngles[2];
    if (frame.time - from < 3.5 + kLag) {
      EXPECT_LE(leftArm, 4.25f) << frame.time - from;
    } else if (leftArm > 70) {
      raised = true;
    }
  }
  EXPECT_TRUE(raised) << "the arm never followed once the user faced the camera";
}

// While a built-in move plays, the live stream neither stops its wheels nor restarts the session;
// once it has ended, the next sample starts a new live session. Stopping mirroring ends the live
// action once, with no id, after the queues have run out, with the wheels stopped.
TEST_F(LiveMirroring, LiveSamplesWaitForAPlayingMoveAndStoppingEndsTheLiveActionOnce) {
  auto& forward = engine::CreateObject("Moves").AddComponent<quor::HiddenForwardAction>();
  Start(platform::PoseGenerator::Script("tpose"));
  controller->StartMirroring();
  Run(0.5);
  mirror->PlayDefaultAction(forward);
  Run(1.0);
  EXPECT_EQ(robot->Status().LeftMotorSpeed(), 3);
  EXPECT_EQ(robot->Status().RightMotorSpeed(), 3);
  ASSERT_TRUE(player.StepUntil([this] { return !endings.empty(); }, 300));
  EXPECT_EQ(endings, std::vector<std::string>{"forward"});
  Run(1.0);
  EXPECT_EQ(robot->Status().LeftMotorSpeed(), 0);

  controller->StopMirroring();
  EXPECT_TRUE(log.HasInfo("Mirroring stopped"));
  EXPECT_FALSE(controller->Mirroring());
  ASSERT_TRUE(player.StepUntil([this] { return endings.size() == 2; }, 60));
  EXPECT_EQ(endings[1], "");
  EXPECT_TRUE(log.HasInfo("Live action ended"));
  Run(1.0);
  EXPECT_EQ(endings.size(), 2u);
  EXPECT_EQ(robot->Status().LeftMotorSpeed(), 0);
}

}  // namespace
}  // namespace mirroring_tests
