#include "app/foundation/binding/MultiStateBoundBehaviour.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "engine/async/Waits.h"

namespace Lumard::Binding::BindingBehaviours {

void MultiStateBoundBehaviour::OnStart() { BeginStates(); }

void MultiStateBoundBehaviour::OnDisable() { FlushStateCheck(); }

void MultiStateBoundBehaviour::OnDestroy() { Unbind(); }

void MultiStateBoundBehaviour::BeginStates() {
  SetDefaultState();
  Bind();
}

Interfaces::IBindingTrigger::BindingTriggeredAction MultiStateBoundBehaviour::ReportHandler() {
  return Interfaces::IBindingTrigger::BindingTriggeredAction::Bind(this, &MultiStateBoundBehaviour::OnTriggerReported);
}

void MultiStateBoundBehaviour::Bind() {
  // By index: a report may reach a subclass that adds or removes combinations.
  for (size_t i = 0; i < multiState.triggers.size(); ++i)
    multiState.triggers[i].Bind(ReportHandler(), false, multiState.retrigger);
  alreadyBound_ = true;
}

void MultiStateBoundBehaviour::Unbind() {
  for (Data::MultiBindingTrigger& trigger : multiState.triggers) trigger.Unbind();
}

void MultiStateBoundBehaviour::Rebind() {
  Unbind();
  Bind();
}

void MultiStateBoundBehaviour::AddTrigger(Data::MultiBindingTrigger trigger, int position) {
  auto at = position < 0 || static_cast<size_t>(position) >= multiState.triggers.size()
                ? multiState.triggers.end()
                : multiState.triggers.begin() + position;
  auto inserted = multiState.triggers.insert(at, std::move(trigger));
  if (alreadyBound_) inserted->Bind(ReportHandler(), false, false);
}

bool MultiStateBoundBehaviour::RemoveTrigger(const Data::MultiBindingTrigger& trigger) {
  auto it = std::find_if(multiState.triggers.begin(), multiState.triggers.end(),
                         [&](const Data::MultiBindingTrigger& t) { return &t == &trigger; });
  if (it == multiState.triggers.end()) return false;
  if (alreadyBound_) it->Unbind();
  multiState.triggers.erase(it);
  return true;
}

void MultiStateBoundBehaviour::OnTriggerReported(Interfaces::IBindingTrigger* sender, bool triggered,
                                                 const engine::Value& data) {
  (void)sender;
  (void)triggered;
  (void)data;
  if (!IsActiveAndEnabled()) {
    CheckState();
    return;
  }
  // One check per frame: a check already scheduled will read the statuses as they stand at the
  // end of the frame, which is all that a new one would do.
  if (pendingCheck_.IsRunning()) return;
  pendingCheck_ = StartRoutine(DelayedCheck());
}

engine::Routine MultiStateBoundBehaviour::DelayedCheck() {
  co_await engine::WaitForEndOfFrame();
  pendingCheck_ = {};
  CheckState();
}

void MultiStateBoundBehaviour::FlushStateCheck() {
  if (!pendingCheck_.IsRunning()) return;
  // Disabling the component alone leaves its routines running; the flushed check must not run a
  // second time at the end of the frame.
  StopRoutine(pendingCheck_);
  pendingCheck_ = {};
  // A view being destroyed enters no state: it would start animations on objects going away.
  if (!IsAlive()) return;
  CheckState();
}

void MultiStateBoundBehaviour::CheckState() {
  int state = -1;
  for (size_t i = 0; i < multiState.triggers.size(); ++i)
    if (multiState.triggers[i].TriggerStatus()) state = static_cast<int>(i);
  TryGoToState(state);
}

void MultiStateBoundBehaviour::TryGoToState(int index) {
  if (index == lastState_ && !multiState.retrigger) return;
  lastState_ = index;
  GoToState(index);
}

}  // namespace Lumard::Binding::BindingBehaviours
