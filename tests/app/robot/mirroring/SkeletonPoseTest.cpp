#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>

#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "tests/app/robot/mirroring/MirroringFixture.h"

namespace mirroring_tests {
namespace {

constexpr float kDeg = 180.0f / std::numbers::pi_v<float>;

// The angle of a rotation about one axis alone, in degrees within (-180, 180]; the other two
// components must be nil, so a box turned about a wrong axis fails here.
float AngleAbout(engine::Quaternion q, float along) {
  float angle = 2.0f * std::atan2(along, q.w) * kDeg;
  if (angle > 180) angle -= 360;
  if (angle <= -180) angle += 360;
  return angle;
}
float YawOf(engine::Quaternion q) {
  EXPECT_NEAR(q.x, 0, 1e-4f);
  EXPECT_NEAR(q.z, 0, 1e-4f);
  return AngleAbout(q, q.y);
}
float PitchOf(engine::Quaternion q) {
  EXPECT_NEAR(q.y, 0, 1e-4f);
  EXPECT_NEAR(q.z, 0, 1e-4f);
  return AngleAbout(q, q.x);
}

// The skeleton's four angles as CheckCollisions was given them: left yaw, left pitch, right yaw,
// right pitch (the wrists hold pitch - 90).
struct SkeletonAngles {
  float leftYaw, leftPitch, rightYaw, rightPitch;
};

class SkeletonPose : public MirroringScene {
 protected:
  SkeletonAngles Angles() const {
    const auto& f = skeleton->fields;
    return {YawOf(f.LeftShoulderCube->Rotation()), PitchOf(f.LeftWristCube->LocalRotation()) + 90,
            YawOf(f.RightShoulderCube->Rotation()), PitchOf(f.RightWristCube->LocalRotation()) + 90};
  }

  void ExpectRest() const {
    const auto& f = skeleton->fields;
    EXPECT_NEAR(YawOf(f.LeftShoulderCube->Rotation()), 0, 0.01f);
    EXPECT_NEAR(YawOf(f.RightShoulderCube->Rotation()), 0, 0.01f);
    EXPECT_NEAR(PitchOf(f.LeftWristCube->LocalRotation()), -25, 0.01f);
    EXPECT_NEAR(PitchOf(f.RightWristCube->LocalRotation()), -25, 0.01f);
  }

  // A stored action of two samples, two seconds apart, which replay blends: the stored right arm
  // (the tracker's left) swings from a pitch of 80 down to -40, the stored left arm holds 30. The
  // wrists stay at the origin, so the shoulders carry the arms' directions.
  static quor::UserAction Swing() {
    auto pitched = [](float pitch) {
      return quor::StrippedVector3{0, -std::sin(pitch / kDeg), std::cos(pitch / kDeg)};
    };
    auto list = [](quor::StrippedVector3 first, quor::StrippedVector3 last) {
      auto l = std::make_shared<quor::TimedLandmarkList>();
      l->emplace_back(std::make_shared<quor::StrippedVector3>(first), 0.0f);
      l->emplace_back(std::make_shared<quor::StrippedVector3>(last), 2.0f);
      return l;
    };
    auto still = [&] { return list({}, {}); };
    quor::UserAction action(still(), still(), list(pitched(80), pitched(-40)), list(pitched(30), pitched(30)), still(),
                            still(), still(), still(), still(), still());
    action.Id("7");
    return action;
  }
};

// The arms rise and swing out sideways: every frame, the four boxes hold the angles the player's
// servo update worked from (the tracker's own, read behind the queues' delay), and once the script
// holds still they hold its last pose exactly. After the session, the facade's rest pose puts the
// model back at rest with the robot.
TEST_F(SkeletonPose, LiveMirroringTurnsTheBoxesWithTheArmAnglesAndTheRestPoseResetsThem) {
  Start({Pose(0, 90), Pose(1, 90), Pose(3, 0, 0, 40), Pose(4, 0, 60, 40), Pose(7, 0, 60, 40)});
  controller->StartMirroring();
  constexpr double kLag = 0.067 + 0.034 + 0.02;
  constexpr float kTolerance = 0.5f;
  using A = MirroringScene::Arrival;
  int checked = 0;
  const double from = Now();
  while (Now() < from + 6) {
    player.Step();
    if (Now() < from + 0.5) continue;
    const SkeletonAngles got = Angles();
    auto within = [&](float value, auto channel, const char* what) {
      const auto [low, high] = ArrivedRange(Now() - kLag - 0.034, Now(), channel);
      EXPECT_GE(value, low - kTolerance) << what << " at " << Now() - from;
      EXPECT_LE(value, high + kTolerance) << what << " at " << Now() - from;
    };
    within(
        got.leftYaw, [](const A& a) { return a.left.yaw; }, "left yaw");
    within(
        got.leftPitch, [](const A& a) { return a.left.pitch; }, "left pitch");
    within(
        got.rightYaw, [](const A& a) { return a.right.yaw; }, "right yaw");
    within(
        got.rightPitch, [](const A& a) { return a.right.pitch; }, "right pitch");
    ++checked;
  }
  EXPECT_GT(checked, 300);
  const A& last = arrivalLog.back();
  const SkeletonAngles held = Angles();
  EXPECT_NEAR(held.rightPitch, last.right.pitch, kTolerance);
  EXPECT_NEAR(held.rightYaw, last.right.yaw, kTolerance);
  EXPECT_NEAR(held.leftPitch, last.left.pitch, kTolerance);
  EXPECT_GT(std::fabs(held.rightYaw), 30) << "the script swings the arm out sideways";

  controller->StopMirroring();
  ASSERT_TRUE(player.StepUntil([this] { return !endings.empty(); }, 300)) << "the live action never ended";
  control->SetRestPose(false);
  ExpectRest();
}

// A replay poses the model at every step as it drives the servos; the left forearm reaches an
// obstacle placed at its last pose, and being inside it holds nothing back: the servo still goes
// all the way. The end's rest pose takes the arm out again.
TEST_F(SkeletonPose, AReplayPosesTheBoxesAndAnArmInsideSomethingStillDrivesItsServo) {
  Start({Pose(0, 90)}, false);
  // Where the left forearm's far end is once the stored swing is over.
  skeleton->CheckCollisions(0, -40, 0, 30);
  const engine::Transform& forearm = *skeleton->fields.LeftWristCube;
  const engine::Vector3 tip =
      forearm.Position() +
      forearm.Rotation() * engine::Vector3{0, -0.9f * quor::CollisionSkeletonController::ForearmLength, 0};
  skeleton->ResetPose();
  auto& obstacle = engine::CreateObject("Obstacle");
  obstacle.GetTransform().Position(tip);
  obstacle.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.Size({0.03f, 0.03f, 0.03f}); });
  player.Step(2);
  ASSERT_FALSE(skeleton->fields.SkeletonArm->Colliding());

  const double start = Now();
  mirror->Play(Swing(), 0, 0, false);
  float previous = 1000;
  bool touched = false;
  ASSERT_TRUE(player.StepUntil(
      [&] {
        if (!mirror->Simulating()) return true;
        const SkeletonAngles got = Angles();
        // Until the replay's first step the model is still at rest (wrists at 65 less 90).
        if (previous == 1000 && std::fabs(got.rightPitch - 65) < 0.01f) return false;
        // The stored right arm is the tracker's left arm; the held one is its right.
        EXPECT_LE(got.leftPitch, previous + 0.01f) << "the swing only goes down";
        EXPECT_GE(got.leftPitch, -40.01f);
        EXPECT_LE(got.leftPitch, 80.01f);
        EXPECT_NEAR(got.rightPitch, 30, 0.01f);
        EXPECT_NEAR(got.leftYaw, 0, 0.01f);
        EXPECT_NEAR(got.rightYaw, 0, 0.01f);
        previous = got.leftPitch;
        touched = touched || skeleton->fields.SkeletonArm->Colliding();
        return false;
      },
      200));
  EXPECT_LT(previous, -35) << "the last step holds the swing's end";
  EXPECT_TRUE(touched) << "the forearm never reached the obstacle";
  ExpectRest();
  player.Step();
  EXPECT_FALSE(skeleton->fields.SkeletonArm->Colliding());

  // The robot's right arm (servo 2) took the whole swing, to 90 - (-40), while its model was inside.
  float highest = 0;
  for (const auto& frame : FramesSince(start)) highest = std::max(highest, frame.state.servoAngles[1]);
  EXPECT_GT(highest, 130 - 4.25f - 12.0f);
  ASSERT_EQ(endings.size(), 1u);
  EXPECT_EQ(endings[0], "7");
}

// Without a skeleton on the robot object the arms are driven all the same, with one warning, and
// the rest pose still reaches the robot.
TEST_F(SkeletonPose, WithoutASkeletonTheArmsMoveWithOneWarningAndTheRestPoseStillWorks) {
  withSkeleton = false;
  Start({Pose(0, 90)}, false);
  const double start = Now();
  mirror->Play(Swing(), 0, 0, false);
  ASSERT_TRUE(player.StepUntil([this] { return !endings.empty(); }, 200));
  control->SetRestPose(false);
  player.StepSeconds(0.3);
  float highest = 0;
  for (const auto& frame : FramesSince(start)) highest = std::max(highest, frame.state.servoAngles[1]);
  EXPECT_GT(highest, 130 - 4.25f - 12.0f);
  EXPECT_EQ(FramesSince(start).back().state.servoAngles, (std::array<float, 4>{0, 0, 0, 0}));
  const std::string warning = "Robot has no collision skeleton; the arms are driven without their model.";
  EXPECT_EQ(std::count_if(log.Entries().begin(), log.Entries().end(),
                          [&](const engine::LogEntry& e) {
                            return e.level == engine::LogLevel::Warning && e.message == warning;
                          }),
            1);
}

}  // namespace
}  // namespace mirroring_tests
