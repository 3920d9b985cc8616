#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/foundation/localization/AppLanguages.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "app/robot/defaultactions/DefaultActions.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/locale/ScriptedDeviceLocale.h"
#include "tests/app/robot/link/RobotLinkFixture.h"

namespace robot_link_tests {
namespace {

using platform::SystemLanguage;

// The robot's state as a move's step leaves it: wheels, then servos 1 to 4 (right shoulder, right
// arm, left arm, left shoulder), in degrees.
struct Pose {
  int left, right;
  std::array<float, 4> servos;
};

// One step of a move as the robot must receive it: from `at` seconds after the move began until the
// next step's time, the frames show `pose`. A step shorter than the write interval may merge into
// the next frame, so only its absence is allowed.
struct Expected {
  double at;
  Pose pose;
  bool mayMerge = false;
};

// Where every move starts from: wheels turning slowly and the arms raised a little, so that the rest
// pose and a move that leaves something untouched both show.
constexpr Pose kBefore{1, 1, {20, 20, 20, 20}};
constexpr Pose kRest{0, 0, {0, 0, 0, 0}};

Pose Arms(float rightShoulder, float rightArm, float leftArm, float leftShoulder) {
  return {0, 0, {rightShoulder, rightArm, leftArm, leftShoulder}};
}
Pose Wheels(int left, int right) { return {left, right, kBefore.servos}; }

// The robot's servos move in steps of 8.5 degrees, so a decoded angle lies within half a step.
constexpr float kHalfServoStep = 4.25f;
// How long a change takes at most to reach the robot: the step may run one frame late, a write
// follows the last completion by more than 0.1 s of fixed steps, and the write takes 0.02 s.
constexpr double kSettle = 0.02 + 0.12 + 0.02 + 0.02;

bool Shows(const platform::SimulatedRobotState& state, const Pose& pose) {
  bool shown = state.leftWheel == pose.left && state.rightWheel == pose.right;
  for (size_t i = 0; i < 4; ++i) shown = shown && std::fabs(state.servoAngles[i] - pose.servos[i]) <= kHalfServoStep;
  return shown;
}

// The simulated robot connected, the shipped languages in English and the seventeen moves.
class BuiltInMoves : public RobotLink {
 protected:
  BuiltInMoves()
      : folders(std::make_shared<platform::TemporaryAppFolders>(platform::DesktopAppFolders::BuildTreeAssets())) {
    platform::Services::Register<platform::IAppFolders>(folders);
    locale = std::make_shared<platform::ScriptedDeviceLocale>();
    platform::Services::Register<platform::IDeviceLocale>(locale);
    engine::CreateObject("Localization").AddComponent<quor::LocalizationManager>([](quor::LocalizationManager& m) {
      quor::AppLanguages languages = quor::AppLanguages::Make();
      m.fields.supportedLanguages = languages.All();
      m.fields.fallbackLanguage = languages.english;
    });
    AddMoves(engine::CreateObject("Moves"));
    player.Step();
    ConnectAndWait();
  }

  static void AddMoves(engine::SceneObject& object) {
    object.AddComponent<quor::HiddenForwardAction>();
    object.AddComponent<quor::HiddenBackwardsAction>();
    object.AddComponent<quor::HiddenLeftAction>();
    object.AddComponent<quor::HiddenRightAction>();
    object.AddComponent<quor::LeftBasketAction>();
    object.AddComponent<quor::RightBasketAction>();
    object.AddComponent<quor::LeftGolfAction>();
    object.AddComponent<quor::RightGolfAction>();
    object.AddComponent<quor::LeftHookAction>();
    object.AddComponent<quor::RightHookAction>();
    object.AddComponent<quor::LeftMastAction>();
    object.AddComponent<quor::RightMastAction>();
    object.AddComponent<quor::LeftParryAction>();
    object.AddComponent<quor::RightParryAction>();
    object.AddComponent<quor::PickupAction>();
    object.AddComponent<quor::ReleaseAction>();
    object.AddComponent<quor::UltimateAction>();
  }

  quor::DefaultActionBase& Move(const std::string& id) {
    for (auto* move : engine::FindObjectsOfType<quor::DefaultActionBase>())
      if (move->Id() == id) return *move;
    throw std::runtime_error("no move " + id);
  }

  // Puts the robot into the starting pose with the LED flashing and waits until it has received it.
  void Prepare() {
    robot->SetLeftMotorSpeed(static_cast<float>(kBefore.left));
    robot->SetRightMotorSpeed(static_cast<float>(kBefore.right));
    robot->SetFirstServoMotor(kBefore.servos[0]);
    robot->SetSecondServoMotor(kBefore.servos[1]);
    robot->SetThirdServoMotor(kBefore.servos[2]);
    robot->SetFourthServoMotor(kBefore.servos[3]);
    robot->SetBlueLed(quor::LedStatus::Flash);
    Run(0.5);
  }

  // Plays a move's routine on the transport and runs until `seconds` after its start; returns when
  // it started, with the index of the first frame it can have changed.
  double Play(quor::DefaultActionBase& move, double seconds) {
    firstFrame = sim->Frames().size();
    double start = Now();
    robot->StartRoutine(move.Play(*robot));
    Run(seconds);
    return start;
  }

  // The states of the frames that reached the robot since the play, from `from` until before `until`.
  std::vector<platform::SimulatedRobotState> StatesBetween(double from, double until) const {
    std::vector<platform::SimulatedRobotState> states;
    const auto& frames = sim->Frames();
    for (size_t i = firstFrame; i < frames.size() && frames[i].time < until; ++i) {
      platform::SimulatedRobotState decoded;
      if (frames[i].time >= from && platform::SimulatedRobot::Decode(frames[i].bytes, decoded))
        states.push_back(decoded);
    }
    return states;
  }

  // The state of the last frame that reached the robot before `time`, if any came since the play.
  std::optional<platform::SimulatedRobotState> StateBefore(double time) const {
    auto states = StatesBetween(0, time);
    if (states.empty()) return std::nullopt;
    return states.back();
  }

  static std::string Describe(const platform::SimulatedRobotState& s) {
    return fmt::format("wheels {} {} servos {} {} {} {}", s.leftWheel, s.rightWheel, s.servoAngles[0], s.servoAngles[1],
                       s.servoAngles[2], s.servoAngles[3]);
  }

  std::shared_ptr<platform::TemporaryAppFolders> folders;
  std::shared_ptr<platform::ScriptedDeviceLocale> locale;
  size_t firstFrame = 0;
};

struct MoveCase {
  std::string id;
  float duration;
  bool hidden;
  std::string english;
  std::string italian;
  std::vector<Expected> steps;  // the last holds after the move
};

const std::vector<MoveCase>& Moves() {
  static const std::vector<MoveCase> cases = {
      {"forward", 2.7f, true, "", "", {{0, Wheels(3, 3)}, {2, Wheels(0, 0)}}},
      {"backward", 2.7f, true, "", "", {{0, Wheels(-3, -3)}, {2, Wheels(0, 0)}}},
      {"left", 1.7f, true, "", "", {{0, Wheels(-3, 3)}, {1, Wheels(0, 0)}}},
      {"right", 1.7f, true, "", "", {{0, Wheels(3, -3)}, {1, Wheels(0, 0)}}},
      {"LeftBasket", 1.2f, false, "Left basket", "Canestro sinistro", {{0, kRest}, {0.7, Arms(0, 0, 170, 0)}}},
      {"RightBasket", 1.2f, false, "Right basket", "Canestro destro", {{0, kRest}, {0.7, Arms(0, 170, 0, 0)}}},
      {"LeftGolf",
       2.2f,
       false,
       "Left golf swing",
       "Golf sinistro",
       {{0, kRest}, {0.7, Arms(0, 0, 30, 0)}, {1.2, Arms(0, 0, 30, 15)}, {1.7, Arms(0, 0, 30, -30)}}},
      {"RightGolf",
       2.2f,
       false,
       "Right golf swing",
       "Golf destro",
       {{0, kRest}, {0.7, Arms(0, 30, 0, 0)}, {1.2, Arms(15, 30, 0, 0)}, {1.7, Arms(-30, 30, 0, 0)}}},
      {"LeftHook",
       2.4f,
       false,
       "Left hook",
       "Gancio sinistro",
       {{0, kRest}, {0.7, Arms(0, 0, 30, 65)}, {0.9, Arms(0, 0, 60, -35)}, {1.7, kRest}}},
      {"RightHook",
       2.4f,
       false,
       "Right hook",
       "Gancio destro",
       {{0, kRest}, {0.7, Arms(65, 30, 0, 0)}, {0.9, Arms(-35, 60, 0, 0)}, {1.7, kRest}}},
      {"LeftMast",
       2.4f,
       false,
       "Left uppercut",
       "Montante sinistro",
       {{0, kRest}, {0.7, Arms(0, 0, -20, 25)}, {0.9, Arms(0, 0, 85, -15)}, {1.7, kRest}}},
      {"RightMast",
       2.4f,
       false,
       "Right uppercut",
       "Montante destro",
       {{0, kRest}, {0.7, Arms(25, -20, 0, 0)}, {0.9, Arms(-15, 85, 0, 0)}, {1.7, kRest}}},
      {"LeftParry",
       2.2f,
       false,
       "Left block",
       "Parata sinistra",
       {{0, kRest}, {0.7, Arms(0, 0, 50, 0), true}, {0.8, Arms(0, 0, 85, -60)}, {1.6, kRest}}},
      {"RightParry",
       2.2f,
       false,
       "Right block",
       "Parata destra",
       {{0, kRest}, {0.7, Arms(0, 50, 0, 0), true}, {0.8, Arms(-60, 85, 0, 0)}, {1.6, kRest}}},
      {"PickUp",
       1.2f,
       false,
       "Pick up",
       "Raccogli",
       {{0, kRest}, {0.7, Arms(0, 12, 12, 0)}, {0.9, Arms(-35, 12, 12, -35)}, {1.4, Arms(-35, 64, 64, -35)}}},
      // Release lets go from where the arms are: no rest pose first, the wheels keep turning.
      {"Release",
       1.2f,
       false,
       "Release",
       "Rilascia",
       {{0, kBefore}, {0.2, {1, 1, {-35, 20, 20, -35}}}, {0.7, {1, 1, {-35, 0, 0, -35}}}, {1.4, kRest}}},
      {"Ultimate",
       2.7f,
       false,
       "Special move",
       "Mossa speciale",
       {{0, kRest},
        {0.7, Arms(0, 30, 30, 0)},
        {1.2, Arms(65, 30, 30, 65)},
        {1.7, Arms(65, 60, 60, 65)},
        {2.2, Arms(-30, 60, 60, -30)}}},
  };
  return cases;
}

TEST_F(BuiltInMoves, EveryMoveHasItsIdDurationAndEnglishNameAndPlaysItsStepsOnTheRobot) {
  for (const MoveCase& c : Moves()) {
    SCOPED_TRACE(c.id);
    quor::DefaultActionBase& move = Move(c.id);
    EXPECT_FLOAT_EQ(move.Duration(), c.duration);
    EXPECT_EQ(move.Hidden(), c.hidden);
    EXPECT_EQ(move.Name(), c.english);

    Prepare();
    double last = c.steps.back().at;
    double start = Play(move, std::max<double>(c.duration, last) + 0.5);
    for (size_t k = 0; k < c.steps.size(); ++k) {
      const Expected& step = c.steps[k];
      double until = k + 1 < c.steps.size() ? start + c.steps[k + 1].at : Now();
      auto held = StateBefore(until);
      ASSERT_TRUE(held.has_value()) << "no frame before " << until - start << " s";
      if (step.mayMerge && !Shows(*held, step.pose)) continue;
      // The state held just before the next step, and every frame since the change had time to arrive.
      EXPECT_TRUE(Shows(*held, step.pose)) << "step at " << step.at << " s: the robot held " << Describe(*held);
      for (const auto& state : StatesBetween(start + step.at + kSettle, until))
        EXPECT_TRUE(Shows(state, step.pose)) << "step at " << step.at << " s: a frame showed " << Describe(state);
    }
    // No move touches the LED.
    for (size_t i = firstFrame; i < sim->Frames().size(); ++i) EXPECT_EQ(sim->Frames()[i].bytes[1], 2) << i;
  }
}

TEST_F(BuiltInMoves, NamesAreTakenInTheLanguageCurrentAtStartUpAndKeptAfterALanguageChange) {
  auto* localization = quor::LocalizationManager::Instance();
  localization->SetLanguage(SystemLanguage::Italian);
  auto& italian = engine::CreateObject("Italian moves");
  AddMoves(italian);
  player.Step();
  for (const MoveCase& c : Moves()) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(Move(c.id).Name(), c.english);
    bool found = false;
    for (auto* move : italian.GetComponents<quor::DefaultActionBase>()) {
      if (move->Id() != c.id) continue;
      found = true;
      EXPECT_EQ(move->Name(), c.italian);
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(BuiltInMoves, AMoveHasNoIdNameOrDurationBeforeItStarts) {
  auto& object = engine::CreateObject("Late");
  auto& move = object.AddComponent<quor::LeftGolfAction>();
  EXPECT_EQ(move.Id(), "");
  EXPECT_EQ(move.Name(), std::nullopt);
  EXPECT_EQ(move.Duration(), 0);
  player.Step();
  EXPECT_EQ(move.Id(), "LeftGolf");
}

TEST_F(BuiltInMoves, TheMotionDurationSetsHowLongTheWheelsTurnAndWhenTheDriveEnds) {
  auto& object = engine::CreateObject("Short drive");
  auto& drive = object.AddComponent<quor::HiddenForwardAction>(
      [](quor::HiddenForwardAction& d) { d.fields.motionDuration = 0.5f; });
  player.Step();
  EXPECT_FLOAT_EQ(drive.Duration(), 1.2f);
  Prepare();
  double start = Play(drive, 1.5);
  auto driving = StateBefore(start + 0.5);
  ASSERT_TRUE(driving);
  EXPECT_EQ(driving->leftWheel, 3);
  auto stopped = StateBefore(Now());
  ASSERT_TRUE(stopped);
  EXPECT_EQ(stopped->leftWheel, 0);
  EXPECT_EQ(stopped->rightWheel, 0);
}

// A delay that is not positive is skipped: the next step follows in the same frame.
TEST_F(BuiltInMoves, PickUpWithoutAFirstDelaySetsArmsAndShouldersInTheSameFrame) {
  for (float delay : {0.0f, -1.0f, std::nanf("")}) {
    SCOPED_TRACE(delay);
    auto& pickup = static_cast<quor::PickupAction&>(Move("PickUp"));
    pickup.fields.firstDelay = delay;
    Prepare();
    robot->StartRoutine(pickup.Play(*robot));
    const quor::RobotStatus& status = robot->Status();
    ASSERT_TRUE(player.StepUntil([&] { return status.ServoMotorTwoAngle() == 12; }, 100));
    EXPECT_EQ(status.ServoMotorThreeAngle(), 12);
    EXPECT_EQ(status.ServoMotorOneAngle(), -35);
    EXPECT_EQ(status.ServoMotorFourAngle(), -35);
    Run(1);
  }
}

TEST_F(BuiltInMoves, AMoveWhoseTransportIsGoneStopsWithAWarning) {
  auto& host = engine::CreateObject("Host").AddComponent<TextSpy>();
  host.StartRoutine(Move("Ultimate").Play(*robot));
  engine::Destroy(*robotObject);
  Run(1);
  EXPECT_TRUE(log.HasWarning("A built-in move stopped early: its transport is gone."));
}

TEST_F(BuiltInMoves, WithoutALocalizationManagerAVisibleMoveIsNamedByItsKey) {
  engine::Destroy(quor::LocalizationManager::Instance()->GetSceneObject());
  auto& object = engine::CreateObject("Unnamed");
  auto& move = object.AddComponent<quor::RightHookAction>();
  player.Step();
  EXPECT_EQ(move.Name(), "realtime.button.move.ganciodx");
  EXPECT_TRUE(log.HasWarning("No LocalizationManager in the scene: the move RightHook shows its key"));
}

}  // namespace
}  // namespace robot_link_tests
