#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

#include "tests/app/robot/mirroring/MirroringFixture.h"

namespace mirroring_tests {
namespace {

using MirroringLatency = MirroringScene;

// The bound the chain implies, in engine time, from the frame in which the tracker delivers the
// first result that shows a change to the frame the robot receives with it:
// - the result is published at the end of its arrival frame, and the driver takes it in the next
//   frame's update (one frame, 1/60 s), where the controller hands it to the player and the servo
//   update reads the arm queue;
// - the queue reads one measured delay behind now: the time from its first to its third value,
//   two results apart (2/30 s), plus up to one result interval while its read position crosses from
//   the previous value to the new one far enough for the 12-degree rule (1/30 s);
// - the frame goes out at the first fixed step more than 0.1 s after the last write completed: up
//   to 0.1 s plus one fixed step (0.02 s) plus the frame that step falls in (1/60 s).
constexpr double kFrame = 1.0 / 60.0;
constexpr double kResult = 1.0 / 30.0;
constexpr double kBound = kFrame + 2 * kResult + kResult + 0.1 + 0.02 + kFrame;

// The right arm swings between hanging and pointing at the camera in an instant, six times; each
// change reaches the robot's left arm (servo 3) within the bound, never before the queue's delay.
TEST_F(MirroringLatency, APoseChangeInTheFeedReachesTheRobotWithinTheBoundTheChainImplies) {
  std::vector<platform::PoseKeyframe> keyframes = {Pose(0, 90)};
  std::vector<double> changes;
  for (int i = 0; i < 6; ++i) {
    // Changes fall at different phases of the write pacing and of the camera frames.
    const double at = 1.0 + 0.77 * i;
    const float from = i % 2 == 0 ? 90.0f : 0.0f;
    keyframes.push_back(Pose(at, from));
    keyframes.push_back(Pose(at + 0.0001, 90.0f - from));
    changes.push_back(at + 0.0001);
  }
  keyframes.push_back(Pose(8, 90));
  auto generated = std::make_shared<platform::PoseGenerator>(keyframes, 160.0f / 120.0f);
  // The newest script time the feed was asked for, written on the feed's thread.
  auto newest = std::make_shared<std::atomic<std::int64_t>>(-1);
  source = std::make_shared<pose_tests::FunctionSource>([generated, newest](std::int64_t runTimeUs) {
    if (runTimeUs > newest->load()) newest->store(runTimeUs);
    return generated->ResultAt(runTimeUs);
  });
  Start(keyframes);
  controller->StartMirroring();

  // The engine time of the frame in which each change was first delivered.
  std::vector<double> delivered(changes.size(), -1);
  const double runStart = Now();
  ASSERT_TRUE(player.StepUntil(
      [&] {
        const double script = static_cast<double>(newest->load()) / 1e6;
        for (std::size_t i = 0; i < changes.size(); ++i)
          if (delivered[i] < 0 && script >= changes[i]) delivered[i] = Now();
        return Now() - runStart > 8.5;
      },
      1000));

  double worst = 0;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_GE(delivered[i], 0);
    const bool up = i % 2 == 0;
    double received = -1;
    for (const auto& frame : FramesSince(delivered[i])) {
      const float leftArm = frame.state.servoAngles[2];
      if (up ? leftArm > 12 : leftArm < 78) {
        received = frame.time;
        break;
      }
    }
    ASSERT_GE(received, 0) << "the change never reached the robot";
    const double latency = received - delivered[i];
    EXPECT_LE(latency, kBound + 1e-6);
    // Nothing can come sooner than the next frame's update plus the queue's delay.
    EXPECT_GE(latency, kFrame + 2 * kResult - 1e-6);
    worst = std::max(worst, latency);
  }
  RecordProperty("worst_latency_ms", static_cast<int>(worst * 1000));
}

}  // namespace
}  // namespace mirroring_tests
