/*
 * Checks when command frames reach the simulated robot and what they carry. Each test adjusts the
 * write latency if it needs to, connects, runs engine time and then reads the robot's list of
 * received frames or its decoded state. Spacing is measured in whole fixed steps, so the pacing
 * rule can be compared exactly at different step lengths. The latency is set before connecting, so
 * it already applies to the first write.
 */
#include <cmath>

#include "tests/app/robot/link/RobotLinkFixture.h"

namespace robot_link_tests {
namespace {

// The fixed steps between consecutive frames the robot received, at one fixed step per frame.
std::vector<long> StepsBetweenFrames(const platform::SimulatedRobot& sim, double step) {
  std::vector<long> gaps;
  const auto& frames = sim.Frames();
  // Starting at 1 gives no gaps for zero or one frame. Rounding absorbs floating-point error: 0.12
  // s / 0.02 s counts as 6.
  for (size_t i = 1; i < frames.size(); ++i) gaps.push_back(std::lround((frames[i].time - frames[i - 1].time) / step));
  return gaps;
}

TEST_F(RobotLink, WithInstantCompletionsAFrameGoesOutEverySixthFixedStepOfTwentyMilliseconds) {
  sim->MutableSettings().writeLatency = 0;
  ConnectAndWait();
  Run(2);
  auto gaps = StepsBetweenFrames(*sim, 0.02);
  // Guards the loop below, which would pass on an empty list. Two seconds hold 100 steps, so about
  // 16 frames.
  ASSERT_GE(gaps.size(), 10u);
  for (long g : gaps) EXPECT_EQ(g, 6);
}

class RobotLinkSlowSteps : public RobotLink {
 protected:
  RobotLinkSlowSteps() : RobotLink(0.05) { engine::Time::FixedDeltaTime(0.05f); }
};

// Three steps of 50 ms make 0.15 s, against 0.12 s for six steps of 20 ms; in both cases one step
// fewer would be exactly 0.1 s.
TEST_F(RobotLinkSlowSteps, WithFixedStepsOfFiftyMillisecondsEveryThirdStepWrites) {
  sim->MutableSettings().writeLatency = 0;
  ConnectAndWait();
  Run(3);
  auto gaps = StepsBetweenFrames(*sim, 0.05);
  ASSERT_GE(gaps.size(), 10u);
  for (long g : gaps) EXPECT_EQ(g, 3);
}

TEST_F(RobotLink, StepsDoNotCountWhileAWriteIsPending) {
  sim->MutableSettings().writeLatency = 0.1;  // five fixed steps
  ConnectAndWait();
  Run(0.2);
  ASSERT_TRUE(robot->BleSent() || !sim->Frames().empty());
  Run(2);
  auto gaps = StepsBetweenFrames(*sim, 0.02);
  ASSERT_GE(gaps.size(), 5u);
  // Five steps waiting for the completion, then six more of pacing.
  for (long g : gaps) EXPECT_EQ(g, 11);
}

TEST_F(RobotLink, TheWriteHandsOverTheBytesAsTheyWereWhenIssued) {
  sim->MutableSettings().writeLatency = 0.1;
  ConnectAndWait();
  ASSERT_TRUE(player.StepUntil([&] { return robot->BleSent(); }, 100));
  // Byte 1 carries the LED: the frame already under way must still show 0, and only the next one
  // may show Fade as 3.
  robot->SetBlueLed(quor::LedStatus::Fade);  // after the write was issued
  ASSERT_TRUE(player.StepUntil([&] { return !sim->Frames().empty(); }, 100));
  EXPECT_EQ(sim->Frames().front().bytes[1], 0);
  ASSERT_TRUE(player.StepUntil([&] { return sim->Frames().size() >= 2; }, 100));
  EXPECT_EQ(sim->Frames()[1].bytes[1], 3);
}

TEST_F(RobotLink, TheFirstFrameAfterConnectingIsTheRestPose) {
  ConnectAndWait();
  ASSERT_TRUE(player.StepUntil([&] { return !sim->Frames().empty(); }, 100));
  const std::vector<uint8_t> rest{0xA5, 0,    0,    0,    0,    0,    0x14, 0x14, 0x14, 0x14,
                                  0x05, 0x16, 0x27, 0x38, 0x49, 0x5A, 0x6B, 0x7C, 0x8D, 0x9E};
  EXPECT_EQ(sim->Frames().front().bytes, rest);
}

TEST_F(RobotLink, WheelsServosAndLedSetThroughTheFacadeReachTheRobotWithinAFifthOfASecond) {
  ConnectAndWait();
  Run(0.5);
  quor::IQuorControl& quor = *quor::QuorControlManager::Instance()->QuorControl();
  quor.LeftWheelSpeed(3);
  quor.RightWheelSpeed(-2);
  quor.RightShoulderAngle(42.5f);  // servo 1
  quor.RightArmAngle(-17);         // servo 2
  quor.LeftArmAngle(25.5f);        // servo 3
  quor.LeftShoulderAngle(-34);     // servo 4
  quor.Led(quor::LedStatus::Flash);
  const double setAt = Now();
  platform::SimulatedRobotState want;
  want.leftWheel = 3;
  want.rightWheel = -2;
  want.led = 2;
  ASSERT_TRUE(player.StepUntil(
      [&] {
        // One step is 8.5 degrees and 20 stands for zero: 42.5 / 8.5 = 5 gives 25. Servos 2 and 4
        // count the other way, so -17 gives 22 and -34 gives 24.
        const auto& s = sim->State();
        return s.leftWheel == 3 && s.rightWheel == -2 && s.led == 2 &&
               s.servoSteps == std::array<int, 4>{25, 22, 23, 24};
      },
      100));
  EXPECT_LE(Now() - setAt, 0.2 + 1e-6);
  // Steps of 8.5 degrees: the robot sees each angle to within half a step.
  EXPECT_NEAR(sim->State().servoAngles[0], 42.0f, 4.25f);
  EXPECT_NEAR(sim->State().servoAngles[1], -17.0f, 4.25f);
  EXPECT_NEAR(sim->State().servoAngles[2], 26.0f, 4.25f);
  EXPECT_NEAR(sim->State().servoAngles[3], -34.0f, 4.25f);
}

}  // namespace
}  // namespace robot_link_tests
