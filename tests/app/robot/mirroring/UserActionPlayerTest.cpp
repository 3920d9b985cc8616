#include "app/robot/mirroring/UserActionPlayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "app/robot/defaultactions/DefaultActions.h"
#include "engine/core/Exceptions.h"
#include "tests/app/robot/link/RobotLinkFixture.h"
#include "tests/app/robot/link/SweepAction.h"

namespace robot_link_tests {
namespace {

// The simulated robot connected, with the player on the robot object and the built-in moves.
class Player : public RobotLink {
 protected:
  Player() {
    player_ = &robotObject->AddComponent<quor::UserActionPlayer>();
    auto& moves = engine::CreateObject("Moves");
    moves.AddComponent<quor::HiddenForwardAction>();
    moves.AddComponent<quor::PickupAction>();
    endedConnection = player_->OnPlayEnded().Connect([this](const std::string& id) { ended.push_back({id, Now()}); });
    player.Step();
    ConnectAndWait();
    robot->SetBlueLed(quor::LedStatus::Flash);
    Run(0.5);
  }

  quor::DefaultActionBase& Move(const std::string& id) {
    for (auto* move : engine::FindObjectsOfType<quor::DefaultActionBase>())
      if (move->Id() == id) return *move;
    throw std::runtime_error("no move " + id);
  }

  // The decoded frames the robot received from `from` on.
  std::vector<std::pair<double, platform::SimulatedRobotState>> FramesSince(double from) const {
    return DecodedFramesSince(*sim, from);
  }

  struct Ended {
    std::string id;
    double at;
  };
  quor::UserActionPlayer* player_ = nullptr;
  std::vector<Ended> ended;
  engine::ScopedConnection endedConnection;
};

// The robot's servos move in steps of 8.5 degrees; a channel is resent only after it moved by more
// than 12; a change reaches the robot within the write pacing (see the built-in moves' tests).
constexpr float kServoSlack = 4.25f + 12.0f;
constexpr double kSettle = 0.02 + 0.12 + 0.02 + 0.02;

TEST_F(Player, AReplayDrivesTheServosAlongTheRecordedSamplesAtTheirTimesAndEndsInTheRestPose) {
  const double start = Now();
  player_->Play(Sweep("1"), 0, 0, std::nullopt);
  EXPECT_TRUE(player_->Simulating());
  EXPECT_TRUE(log.HasInfo("Action started"));
  ASSERT_TRUE(player.StepUntil([this] { return !ended.empty(); }, 200));
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].id, "1");
  EXPECT_NEAR(ended[0].at - start, 2.0, 0.05);
  EXPECT_FALSE(player_->Simulating());
  Run(0.5);

  int checked = 0;
  for (const auto& [time, state] : FramesSince(start + kSettle)) {
    const float t = static_cast<float>(time - start);
    if (t > 2.0f) break;
    // The stored right arm is the tracker's left arm: its pitch drives servo 2, the held one servo 3.
    const float newest = 90.0f - SweepPitch(std::min(t, 2.0f));
    const float oldest = 90.0f - SweepPitch(std::max(0.0f, t - static_cast<float>(kSettle)));
    EXPECT_GE(state.servoAngles[1], std::min(oldest, newest) - kServoSlack) << t;
    EXPECT_LE(state.servoAngles[1], std::max(oldest, newest) + kServoSlack) << t;
    EXPECT_NEAR(state.servoAngles[2], 90.0f - kHeldPitch, 4.25f) << t;
    EXPECT_NEAR(state.servoAngles[0], 0, 4.25f) << t;
    EXPECT_NEAR(state.servoAngles[3], 0, 4.25f) << t;
    ++checked;
  }
  EXPECT_GT(checked, 10);
  // At the end: the rest pose, with the LED left flashing.
  const auto last = FramesSince(start).back().second;
  EXPECT_EQ(last.servoAngles, (std::array<float, 4>{0, 0, 0, 0}));
  EXPECT_EQ(last.led, 2);
  EXPECT_TRUE(log.HasInfo("Action ended"));
}

// Offsets shorten the replay at either end; the mirror choice given wins over the recorded one.
TEST_F(Player, OffsetsSetTheReplaySpanAndTheMirrorChoiceSwapsTheArms) {
  struct Case {
    float begin, end;
    std::optional<bool> mirrored;
    bool recordedMirrored;
    double span;
    int heldServo;  // the servo index that shows the held arm (servo 3 unswapped, servo 2 swapped)
  };
  const Case cases[] = {
      {0.5f, 0.0f, std::nullopt, false, 1.5, 2},
      {0.0f, 1.0f, std::nullopt, true, 1.0, 1},
      {0.5f, 0.5f, false, true, 1.0, 2},
      {0.0f, 0.0f, true, false, 2.0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.begin << " " << c.end << " " << c.mirrored.value_or(c.recordedMirrored));
    ended.clear();
    auto action = Sweep("2");
    action.Mirrored(c.recordedMirrored);
    const double start = Now();
    player_->Play(action, c.begin, c.end, c.mirrored);
    ASSERT_TRUE(player.StepUntil([this] { return !ended.empty(); }, 200));
    EXPECT_NEAR(ended[0].at - start, c.span, 0.05);
    const auto frames = FramesSince(start + kSettle);
    ASSERT_FALSE(frames.empty());
    EXPECT_NEAR(frames.front().second.servoAngles[static_cast<std::size_t>(c.heldServo)], 90.0f - kHeldPitch, 4.25f);
    Run(0.3);
  }
}

// A wheel move picks up at the first step at or after its begin (the wheels get 0 in that step),
// drives while the step time is below its end, and the wheels get 0 again at the first step at or
// after its end; mirrored, a turn spins the other way.
TEST_F(Player, AStoredWheelMoveDrivesTheWheelsBetweenItsBeginAndEnd) {
  for (bool mirrored : {false, true}) {
    SCOPED_TRACE(mirrored);
    auto action = Sweep("3");
    action.RotationList(std::make_shared<quor::RobotRotationList>(quor::RobotRotationList{{0.5f, 1.2f, 1, true}}));
    ended.clear();
    const quor::RobotStatus& status = robot->Status();
    float t = 0;
    std::vector<std::pair<float, int>> left;  // replay time of each step, left wheel after it
    player_->Play(action, 0, 0, mirrored);
    left.emplace_back(t, status.LeftMotorSpeed());
    while (ended.empty()) {
      player.Step();
      t += 0.02f;
      if (ended.empty()) left.emplace_back(t, status.LeftMotorSpeed());
    }
    bool pickedUp = false;
    for (const auto& [at, speed] : left) {
      // The test's clock adds the same float frame deltas as the replay's, so the bounds compare exactly.
      if (at < 0.5f || at >= 1.2f) {
        EXPECT_EQ(speed, 0) << at;
      } else if (!pickedUp) {
        EXPECT_EQ(speed, 0) << at;
        pickedUp = true;
      } else {
        EXPECT_EQ(speed, mirrored ? 3 : -3) << at;
      }
    }
    EXPECT_EQ(status.LeftMotorSpeed(), 0);
    EXPECT_EQ(status.RightMotorSpeed(), 0);
  }
}

TEST_F(Player, StoppingAReplayStopsTheWheelsKeepsTheServosAndAnnouncesTheEndOnce) {
  auto action = Sweep("4");
  action.RotationList(std::make_shared<quor::RobotRotationList>(quor::RobotRotationList{{0.0f, 2.0f, 1, false}}));
  player_->Play(action, 0, 0, std::nullopt);
  Run(0.5);
  const quor::RobotStatus& status = robot->Status();
  EXPECT_EQ(status.LeftMotorSpeed(), 3);
  const int servo = status.ServoMotorTwoAngle();
  player_->Stop();
  EXPECT_EQ(status.LeftMotorSpeed(), 0);
  EXPECT_EQ(status.RightMotorSpeed(), 0);
  EXPECT_EQ(status.ServoMotorTwoAngle(), servo);
  Run(2.5);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(status.ServoMotorTwoAngle(), servo);
  try {
    player_->Stop();
    ADD_FAILURE() << "stopping nothing must fail";
  } catch (const engine::InvalidOperationException& e) {
    EXPECT_STREQ(e.what(), "Tried to stop action when no action was playing");
  }
}

TEST_F(Player, StartingAnActionWhileAnotherReplaysEndsTheFirstWithItsEventAndStoppedWheels) {
  auto first = Sweep("5");
  first.RotationList(std::make_shared<quor::RobotRotationList>(quor::RobotRotationList{{0.0f, 2.0f, 1, false}}));
  player_->Play(first, 0, 0, std::nullopt);
  Run(0.5);
  int wheelAtEnd = -1;
  auto watch =
      player_->OnPlayEnded().Connect([&](const std::string&) { wheelAtEnd = robot->Status().LeftMotorSpeed(); });
  player_->Play(Sweep("6"), 0, 0, std::nullopt);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].id, "5");
  EXPECT_EQ(wheelAtEnd, 0);
  ASSERT_TRUE(player.StepUntil([this] { return ended.size() == 2; }, 200));
  EXPECT_EQ(ended[1].id, "6");
}

// Replay reads the shoulder and wrist lists by one index: an action whose lists are missing, empty or
// of unequal length is refused before what plays is touched.
TEST_F(Player, AnActionWhoseArmListsCannotBeReplayedIsRefusedAndWhatPlaysGoesOn) {
  player_->Play(Sweep("7"), 0, 0, std::nullopt);
  std::vector<quor::UserAction> bad;
  bad.push_back(Sweep("8"));
  bad.back().LeftWristLandmarks(nullptr);
  bad.push_back(Sweep("8"));
  bad.back().RightShoulderLandmarks(std::make_shared<quor::TimedLandmarkList>());
  bad.push_back(Sweep("8"));
  bad.back().RightShoulderLandmarks()->pop_back();
  for (const auto& action : bad) EXPECT_THROW(player_->Play(action, 0, 0, std::nullopt), engine::ArgumentException);
  EXPECT_TRUE(player_->Simulating());
  EXPECT_TRUE(ended.empty());
}

TEST_F(Player, OffsetsThatLeaveNothingToPlayEndAtTheFirstStepWithTheRestPose) {
  robot->SetSecondServoMotor(40);
  player_->Play(Sweep("9"), 1.5f, 1.0f, std::nullopt);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(robot->Status().ServoMotorTwoAngle(), 0);
  EXPECT_FALSE(player_->Simulating());
}

// A drive move that is stopped or ends leaves the wheels still; a stop after an end announced with
// steps still to come (PickUp moves its arms at 1.4 s, after its end at 1.2 s) ends those steps
// without a second event, and so does the next play.
TEST_F(Player, BuiltInMovesEndOnceStopTheirWheelsAndLeaveNoRoutineBehind) {
  const quor::RobotStatus& status = robot->Status();
  player_->PlayDefaultAction(Move("forward"));
  EXPECT_TRUE(player_->Simulating());
  Run(1);
  EXPECT_EQ(status.LeftMotorSpeed(), 3);
  player_->Stop();
  EXPECT_EQ(status.LeftMotorSpeed(), 0);
  EXPECT_EQ(status.RightMotorSpeed(), 0);
  ASSERT_EQ(ended.size(), 1u);
  EXPECT_EQ(ended[0].id, "forward");
  Run(2);
  EXPECT_EQ(status.LeftMotorSpeed(), 0);
  EXPECT_EQ(ended.size(), 1u);

  ended.clear();
  const double start = Now();
  player_->PlayDefaultAction(Move("PickUp"));
  ASSERT_TRUE(player.StepUntil([this] { return !ended.empty(); }, 200));
  EXPECT_NEAR(ended[0].at - start, 1.2, 0.03);
  EXPECT_TRUE(log.HasInfo("Default Action ended"));
  EXPECT_FALSE(player_->Simulating());
  Run(0.05);
  player_->Stop();  // the arms' last step is still to come
  Run(0.5);
  EXPECT_EQ(status.ServoMotorTwoAngle(), 12);
  EXPECT_EQ(ended.size(), 1u);

  ended.clear();
  player_->PlayDefaultAction(Move("PickUp"));
  ASSERT_TRUE(player.StepUntil([this] { return !ended.empty(); }, 200));
  player_->Play(Sweep("10"), 0, 0, std::nullopt);
  Run(0.5);
  EXPECT_LT(status.ServoMotorTwoAngle(), 50);
  EXPECT_EQ(ended.size(), 1u);
}

}  // namespace
}  // namespace robot_link_tests
