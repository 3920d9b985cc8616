#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/robot/defaultactions/BuiltInMoveTable.h"
#include "app/robot/defaultactions/UserActionType.h"
#include "app/shell/stt/ISTTMatchable.h"
#include "engine/async/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace quor {

class BleRobot;

// A built-in move: a scene component that plays its entry of the built-in move table on the
// robot's transport. Its id, display name and duration are fixed when it starts: before that it
// has no id and cannot be found by one. The display name is the text of the move's name key in the
// language current at start-up; the hidden drive moves have an empty name and are never listed.
class DefaultActionBase : public engine::Component, public ISTTMatchable {
 public:
  static constexpr float DELAY_BEGIN = BuiltInMoveTable::DELAY_BEGIN;

  // Editor fields: the group block coding and the real-time screen file the move under, and the key
  // of the text block coding shows for it.
  struct ActionFields {
    UserActionType BlockGroup = UserActionType::OTHER;
    std::string LocalizationString;
  };
  ActionFields action;

  // The move's id once it has started, else "".
  std::string Id() const override { return id_; }
  // The display name once it has started (empty for a hidden move), else none.
  std::optional<std::string> Name() const override { return name_; }
  // When the move counts as ended, in seconds after its routine began; 0 before start-up.
  float Duration() const { return duration_; }
  // Whether the move is played by id only and never listed.
  virtual bool Hidden() const { return false; }
  // The move's routine on this transport, not started: each step sets its actuators through the
  // transport's setters and waits its time in engine seconds, as the table says. The routine ends
  // after its last step; it keeps no state on the move but the transport a visible move drives.
  virtual engine::Routine Play(BleRobot& bleRobot);

  // The move's entry of the table.
  const BuiltInMove& Move() const { return move_; }

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // `id` names the move's entry of the built-in move table.
  explicit DefaultActionBase(std::string_view id);

  // Fixes the id, the name in the current language and the duration.
  void OnStart() override;
  // The editor delays the move's steps and duration take; none by default.
  virtual MoveDelays Delays() const { return {}; }

  // The transport the move drives, set when a visible move's routine takes its first step.
  engine::Ref<BleRobot> _bleRobot;

 private:
  // One step as the routine runs it: its settings, then its wait (none: the next step follows in
  // the same frame, or the routine ends).
  struct PlannedStep {
    std::vector<MoveSetting> settings;
    std::optional<float> wait;
  };

  std::vector<PlannedStep> PlanSteps() const;
  static engine::Routine RunSteps(engine::Ref<DefaultActionBase> move, engine::Ref<BleRobot> robot,
                                  std::vector<PlannedStep> steps, bool keepTransport);

  const BuiltInMove& move_;
  std::string id_;
  std::optional<std::string> name_;
  float duration_ = 0;
};

}  // namespace quor
