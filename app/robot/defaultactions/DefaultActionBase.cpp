/*
 * Turns a table entry into a move that can be played. Construction binds the component to its
 * entry, OnStart fixes what the move shows of itself, and Play resolves the editor delays into a
 * plan that a coroutine then sends to the transport step by step. The coroutine works on its own
 * copy of the plan and on refs, so it does not depend on the component staying alive.
 */
#include "app/robot/defaultactions/DefaultActionBase.h"

#include <cmath>
#include <limits>

#include "app/foundation/localization/LocalizationManager.h"
#include "app/robot/BleRobot.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace quor {

namespace {

const BuiltInMove& EntryOf(std::string_view id) {
  // The move keeps a reference to its entry, so an unknown id must throw here; there is no null
  // state to fall back on.
  if (const BuiltInMove* move = BuiltInMoveTable::Find(id)) return *move;
  throw engine::ArgumentException("No built-in move has the id " + std::string(id) + ".");
}

// The joint order differs between the sides: servos 1 and 2 are right shoulder then arm, but 3 and
// 4 are left arm then shoulder.
void Apply(BleRobot& robot, const MoveSetting& setting) {
  switch (setting.actuator) {
    case MoveActuator::Rest: robot.ResetStatus(false); break;
    case MoveActuator::LeftWheel: robot.SetLeftMotorSpeed(setting.value); break;
    case MoveActuator::RightWheel: robot.SetRightMotorSpeed(setting.value); break;
    case MoveActuator::RightShoulder: robot.SetFirstServoMotor(setting.value); break;
    case MoveActuator::RightArm: robot.SetSecondServoMotor(setting.value); break;
    case MoveActuator::LeftArm: robot.SetThirdServoMotor(setting.value); break;
    case MoveActuator::LeftShoulder: robot.SetFourthServoMotor(setting.value); break;
  }
}

}  // namespace

DefaultActionBase::DefaultActionBase(std::string_view id) : move_(EntryOf(id)) {}

void DefaultActionBase::CopyEditorFields(const engine::Component& source) {
  // The cast is unchecked, so the source must be a DefaultActionBase. The table entry is not
  // copied, as the constructor has already bound it.
  action = static_cast<const DefaultActionBase&>(source).action;
}

void DefaultActionBase::OnStart() {
  id_ = std::string(move_.id);
  // Read once here, whereas PlanSteps reads the delays again for each Play; a delay changed after
  // start-up alters the steps but not this duration.
  duration_ = move_.Duration(Delays());
  if (Hidden()) {
    name_ = std::string();
  } else if (auto* localization = LocalizationManager::Instance()) {
    name_ = localization->GetLocalizedString(std::string(move_.nameKey));
  } else {
    // Without the manager there is no language to show the name in; the key still tells the move.
    engine::Log::Warning("No LocalizationManager in the scene: the move {} shows its key {} as its name.", id_,
                         move_.nameKey);
    name_ = std::string(move_.nameKey);
  }
}

std::vector<DefaultActionBase::PlannedStep> DefaultActionBase::PlanSteps() const {
  MoveDelays delays = Delays();
  std::vector<PlannedStep> planned;
  for (const MoveStep& step : move_.steps) {
    std::optional<float> wait;
    switch (step.wait) {
      case MoveWait::None: break;
      case MoveWait::Fixed: wait = step.seconds; break;
      case MoveWait::Motion:
        // Unlike the two delays below, a zero or negative motion duration is still passed on as a
        // wait.
        wait = delays.motionDuration;
        if (std::isnan(*wait)) {
          engine::Log::Warning("The motion duration of the move {} is not a number; it counts as 0.", move_.id);
          wait = 0.0f;
        }
        break;
      case MoveWait::First:
      case MoveWait::Second: {
        // A delay that is not positive (or not a number) is skipped, so the next step follows at once.
        float delay = step.wait == MoveWait::First ? delays.firstDelay : delays.secondDelay;
        // The comparison is false for zero, negatives and NaN. With a first delay of 0 and a
        // second of 0.5, PickUp sends arms 12 and shoulders -35 in one frame, then arms 64 half a
        // second later.
        if (delay > std::numeric_limits<float>::denorm_min()) wait = delay;
        break;
      }
    }
    planned.push_back({step.settings, wait});
  }
  return planned;
}

engine::Routine DefaultActionBase::Play(BleRobot& bleRobot) {
  return RunSteps(engine::Ref<DefaultActionBase>(this), engine::Ref<BleRobot>(&bleRobot), PlanSteps(), !Hidden());
}

// The parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once Play returns.
engine::Routine DefaultActionBase::RunSteps(engine::Ref<DefaultActionBase> move, engine::Ref<BleRobot> robot,
                                            std::vector<PlannedStep> steps, bool keepTransport) {
  if (keepTransport && move) move->_bleRobot = robot;
  for (const PlannedStep& step : steps) {
    // Fetched anew for each step, because the transport can be destroyed during a wait.
    BleRobot* transport = robot.Get();
    if (!transport) {
      // The transport went with its object; there is nothing left to drive.
      engine::Log::Warning("A built-in move stopped early: its transport is gone.");
      co_return;
    }
    for (const MoveSetting& setting : step.settings) Apply(*transport, setting);
    if (step.wait) co_await engine::WaitForSeconds(*step.wait);
  }
}

}  // namespace quor
