#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/coding/ProgramPlayer.h"
#include "app/coding/ProgramSaver.h"
#include "app/foundation/achievements/AchievementStringsManager.h"
#include "app/foundation/localization/AppLanguages.h"
#include "app/foundation/localization/LocalizationManager.h"
#include "app/robot/BleRobot.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/robot/defaultactions/DefaultActions.h"
#include "app/robot/mirroring/UserActionPlayer.h"
#include "app/robot/useraction/UserActionController.h"
#include "app/robot/useraction/UserActionManager.h"
#include "engine/async/Waits.h"
#include "platform/ble/IBleCentral.h"
#include "platform/locale/ScriptedDeviceLocale.h"
#include "platform/permissions/IRuntimePermissions.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/sim/SimulatedRobot.h"
#include "tests/app/coding/StorageFixture.h"
#include "tests/app/robot/link/RobotLinkFixture.h"

namespace coding_tests {

// The product facade on the simulated robot, with the user-action path filled in the way the
// facade's contract describes it: PlayAction plays a user action of the scripted table (it raises
// the right arm for its length) or else the built-in move of that id, stops a playing action first
// with its end announced, and refuses an unknown id with "UserAction wasn't found". It notes the
// calls the runner makes, with their real times.
class PlayingControl : public quor::QuorControl {
 public:
  std::map<std::string, float> userActions;
  std::vector<std::string> calls;
  bool failLed = false;

  void LeftWheelSpeed(float value) override {
    Note(fmt::format("Left {}", value));
    QuorControl::LeftWheelSpeed(value);
  }
  float LeftWheelSpeed() const override { return QuorControl::LeftWheelSpeed(); }
  void RightWheelSpeed(float value) override {
    Note(fmt::format("Right {}", value));
    QuorControl::RightWheelSpeed(value);
  }
  float RightWheelSpeed() const override { return QuorControl::RightWheelSpeed(); }
  void Led(quor::LedStatus value) override {
    Note(fmt::format("Led {}", static_cast<int>(value)));
    if (failLed) throw std::runtime_error("the LED is jammed");
    QuorControl::Led(value);
  }
  quor::LedStatus Led() const override { return QuorControl::Led(); }
  void SetRestPose(bool ledOff) override {
    Note(ledOff ? "Rest" : "Rest keeping the LED");
    QuorControl::SetRestPose(ledOff);
  }

  using QuorControl::PlayAction;
  void PlayAction(const std::string& id) override {
    Note("Play " + id);
    quor::DefaultActionBase* move = nullptr;
    for (auto* m : engine::FindObjectsOfType<quor::DefaultActionBase>())
      if (m->Id() == id) move = m;
    auto user = userActions.find(id);
    if (!move && user == userActions.end()) throw engine::InvalidOperationException("UserAction wasn't found");
    if (!current_.empty()) StopAction();
    current_ = id;
    auto* robot = GetComponent<quor::BleRobot>();
    handle_ = StartRoutine(user != userActions.end() ? PlayUser(user->second) : PlayMove(move->Play(*robot)));
  }
  void StopAction() override {
    if (current_.empty()) throw engine::InvalidOperationException("Tried to stop action when no action was playing");
    StopRoutine(handle_);
    End();
  }
  bool IsSimulating() const override { return !current_.empty(); }
  // The built-in moves of the scene, in creation order.
  std::vector<quor::DefaultActionBase*> GetDefaultActions() override {
    return engine::FindObjectsOfType<quor::DefaultActionBase>();
  }

  double Now() const { return engine::RuntimeContext::Current().GetClock().Now(); }
  // The calls in order, without their times.
  std::vector<std::string> Calls() const {
    std::vector<std::string> names;
    for (const auto& c : calls) names.push_back(c.substr(0, c.find(" @")));
    return names;
  }
  // When the first call with this text came, in seconds, or -1.
  double TimeOf(const std::string& call, size_t nth = 0) const {
    for (const auto& c : calls)
      if (c.substr(0, c.find(" @")) == call && nth-- == 0) return std::stod(c.substr(c.find(" @") + 2));
    return -1;
  }

 private:
  void Note(const std::string& call) { calls.push_back(fmt::format("{} @{:.3f}", call, Now())); }
  void End() {
    std::string id = current_;
    current_.clear();
    Note("Ended " + id);
    OnActionEnded().Raise(id);
  }
  engine::Routine PlayMove(engine::Routine move) {
    co_await std::move(move);
    End();
  }
  engine::Routine PlayUser(float seconds) {
    QuorControl::RightArmAngle(90);
    co_await engine::WaitForSeconds(seconds);
    QuorControl::RightArmAngle(0);
    End();
  }

  std::string current_;
  engine::RoutineHandle handle_;
};

// The storage context with the connected simulated robot, three of the built-in moves, a progress
// store and the runner. `realFacade` puts the product facade, with the user-action storage, controller
// and player beside it and no built-in moves listed, in place of the double.
class Runner : public CodingStorage {
 protected:
  explicit Runner(bool realFacade = false) {
    robot_link_tests::RegisterSimulatedRobot(sim, permissions);
    platform::Services::Register<platform::IDeviceLocale>(std::make_shared<platform::ScriptedDeviceLocale>());
    engine::CreateObject("Localization").AddComponent<quor::LocalizationManager>([](quor::LocalizationManager& m) {
      quor::AppLanguages languages = quor::AppLanguages::Make();
      m.fields.supportedLanguages = languages.All();
      m.fields.fallbackLanguage = languages.english;
    });
    strings = &engine::CreateObject("Progress").AddComponent<quor::AchievementStringsManager>();
    {
      engine::ConstructionScope scope;
      auto& robotObject = engine::CreateObject("Robot");
      robot = &robotObject.AddComponent<quor::BleRobot>();
      if (realFacade) {
        robotObject.AddComponent<quor::QuorControl>();
        robotObject.AddComponent<quor::UserActionManager>();
        robotObject.AddComponent<quor::UserActionController>();
        robotObject.AddComponent<quor::UserActionPlayer>();
      } else {
        control = &robotObject.AddComponent<PlayingControl>();
      }
      robotObject.AddComponent<quor::QuorControlManager>();
      auto& moves = engine::CreateObject("Moves");
      moves.AddComponent<quor::LeftHookAction>();
      moves.AddComponent<quor::RightHookAction>();
      moves.AddComponent<quor::PickupAction>();
      playerObject = &engine::CreateObject("Player");
      runner = &playerObject->AddComponent<quor::ProgramPlayer>();
    }
    player.Step();
    robot->Connect();
    EXPECT_TRUE(player.StepUntil([this] { return robot->IsConnected(); }, 600)) << "the link never came up";
    player.StepSeconds(0.5);
    if (control) control->calls.clear();
  }

  double Now() { return player.Clock().Now(); }

  // Starts a run and steps until it has ended (a watchdog of `limit` seconds); returns when it began.
  double PlayToEnd(std::vector<std::shared_ptr<quor::ColumnData>> columns, double limit = 60) {
    double start = Now();
    firstFrame = sim->Frames().size();
    run = runner->PlayProgramAsync(std::move(columns), false);
    EXPECT_TRUE(player.StepUntil([this] { return run.IsCompleted(); }, static_cast<int>(limit / 0.02)))
        << "the run never ended";
    // Lets the last frame (the rest pose) reach the robot.
    player.StepSeconds(kSettle);
    return start;
  }

  // The robot's state in the last frame that reached it before `time` (since the run began).
  std::optional<platform::SimulatedRobotState> StateBefore(double time) const {
    std::optional<platform::SimulatedRobotState> state;
    const auto& frames = sim->Frames();
    for (size_t i = firstFrame; i < frames.size() && frames[i].time < time; ++i) {
      platform::SimulatedRobotState decoded;
      if (platform::SimulatedRobot::Decode(frames[i].bytes, decoded)) state = decoded;
    }
    return state;
  }
  // When the robot first received a frame for which `shows` holds, at or after `from`; -1 if never.
  template <class F>
  double FirstFrameWhere(double from, F shows) const {
    const auto& frames = sim->Frames();
    for (size_t i = firstFrame; i < frames.size(); ++i) {
      platform::SimulatedRobotState decoded;
      if (frames[i].time >= from && platform::SimulatedRobot::Decode(frames[i].bytes, decoded) && shows(decoded))
        return frames[i].time;
    }
    return -1;
  }

  void SignInWithProgress(const std::string& id) {
    SignIn(id);
    strings->LoadAchievementStrings(id);
  }
  std::uint32_t Progress(const std::string& key) const { return strings->Table().Find(key).value_or(0); }

  static std::shared_ptr<quor::BlockData> Move(quor::MovementType type, float seconds, int speed = 3) {
    auto block = Block(quor::BlockType::MOVE);
    block->MovementType(type);
    block->Duration(seconds);
    block->Speed(speed);
    return block;
  }
  static std::shared_ptr<quor::BlockData> Arms(quor::BlockType type, const std::string& id) {
    auto block = Block(type);
    block->ActionId(id);
    return block;
  }
  static std::shared_ptr<quor::BlockData> Loop(quor::BlockType type, const std::string& id, int count = 1) {
    auto block = Block(type);
    block->Id(id);
    block->LoopCount(count);
    return block;
  }
  static std::shared_ptr<quor::ColumnData> StartColumn() { return Column({Block(quor::BlockType::START)}); }

  // How long a change takes at most to reach the robot: a frame late, a write interval of more than
  // 0.1 s of fixed steps, and the write itself.
  static constexpr double kSettle = 0.02 + 0.12 + 0.02 + 0.02;

  std::shared_ptr<platform::SimulatedRobot> sim;
  std::shared_ptr<platform::ScriptedPermissions> permissions;
  quor::AchievementStringsManager* strings = nullptr;
  quor::BleRobot* robot = nullptr;
  PlayingControl* control = nullptr;
  engine::SceneObject* playerObject = nullptr;
  quor::ProgramPlayer* runner = nullptr;
  engine::Task<void> run;
  size_t firstFrame = 0;
};

}  // namespace coding_tests
