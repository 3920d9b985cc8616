/*
 * Routes reports from the trigger combination through a once-only latch into the editor event;
 * unbinding leaves the latch set.
 */
#include "app/foundation/binding/BindingTriggeredAction.h"

namespace Lumard::Binding {

void BindingTriggeredAction::BeginTrigger() {
  fields.bindingTrigger.Bind(
      Interfaces::IBindingTrigger::BindingTriggeredAction::Bind(this, &BindingTriggeredAction::TriggerAction),
      fields.triggerOnlyOnTrue, false);
}

void BindingTriggeredAction::EndTrigger() { fields.bindingTrigger.Unbind(); }

void BindingTriggeredAction::TriggerAction(Interfaces::IBindingTrigger* sender, bool triggered,
                                           const engine::Value& data) {
  (void)sender;
  (void)data;
  if (fields.triggerOnlyOnce && triggeredOnce_) return;
  // Set before the event runs, so with triggerOnlyOnce a report caused by a listener is already
  // dropped.
  triggeredOnce_ = true;
  fields.onBindingTriggered.Invoke(triggered);
}

}  // namespace Lumard::Binding
