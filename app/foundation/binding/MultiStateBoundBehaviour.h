#pragma once

#include <vector>

#include "app/foundation/binding/MultiBindingTrigger.h"
#include "engine/async/Routine.h"
#include "engine/scene/Component.h"

namespace Lumard::Binding::BindingBehaviours {

// Base of every view with numbered states. It holds one combination of triggers per state and
// enters the state of the last combination that holds (-1, the default state, when none does).
// Reports of the combinations are collected until the end of the frame and settled there once, on
// the statuses as they then stand, so a burst of changes moves the view at most once per frame.
//
// Lifecycle: start-up runs BeginStates (SetDefaultState, then Bind); disabling runs a pending
// check at once (FlushStateCheck); destruction unbinds every combination. Subclasses that override
// OnStart, OnDisable or OnDestroy call the base.
class MultiStateBoundBehaviour : public engine::Component {
 public:
  struct StateFields {
    bool retrigger = false;  // re-enter a state even when it did not change; passed to the combinations
    std::vector<Data::MultiBindingTrigger> triggers;  // one combination per state, numbered by position
  };
  // Editor fields of every multi-state view; a subclass keeps its own beside these.
  StateFields multiState;

  // Whether any combination is configured.
  bool HasTriggers() const { return !multiState.triggers.empty(); }
  // Unbinds and binds every combination again.
  void Rebind();
  // Inserts a combination at `position` (appended when negative or past the end); once the view is
  // bound, binds it at once, without re-triggering whatever `retrigger` says.
  void AddTrigger(Data::MultiBindingTrigger trigger, int position = -1);
  // Removes the combination that is this element of `multiState.triggers` (unbinding it once the view is
  // bound); returns whether it was one of them.
  bool RemoveTrigger(const Data::MultiBindingTrigger& trigger);
  // Enters `index` under the rule of a check: when it differs from the last state, or always with
  // multiState.retrigger.
  void TryGoToState(int index);

  // The state entered last; -2 before the first one.
  int LastState() const { return lastState_; }
  // Whether an end-of-frame check is scheduled.
  bool HasPendingCheck() const { return pendingCheck_.IsRunning(); }

  // Classes with editor fields of their own copy these too (call this base first).
  ENGINE_COPY_FIELDS(MultiStateBoundBehaviour, multiState)

 protected:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Start-up step: shows the default state, then binds the combinations (whose first reports
  // schedule the first check).
  virtual void BeginStates();
  // Disabling: a pending check runs at once.
  virtual void FlushStateCheck();
  // Enters state `index`: -1 the default state, 0 and up positions in `triggers`.
  virtual void GoToState(int index) = 0;
  // Shows the default state at start-up; empty here.
  virtual void SetDefaultState() {}

  // Binds every combination, in list order, with the report handler.
  void Bind();
  // Unbinds every combination.
  void Unbind();

 private:
  // Any report of any combination (its arguments are not used).
  void OnTriggerReported(Interfaces::IBindingTrigger* sender, bool triggered, const engine::Value& data);
  engine::Routine DelayedCheck();
  // Computes the state from the combinations' statuses and enters it under the rule of a check.
  void CheckState();
  Interfaces::IBindingTrigger::BindingTriggeredAction ReportHandler();

  int lastState_ = -2;
  bool alreadyBound_ = false;
  engine::RoutineHandle pendingCheck_;
};

}  // namespace Lumard::Binding::BindingBehaviours
