#include "app/foundation/binding/BindingTriggeredAction.h"

namespace Lumard::Binding {

void BindingTriggeredAction::CopyEditorFields(const engine::Component& source) {
  const auto& other = static_cast<const BindingTriggeredAction&>(source);
  bindingTrigger = other.bindingTrigger;
  triggerOnlyOnTrue = other.triggerOnlyOnTrue;
  triggerOnlyOnce = other.triggerOnlyOnce;
  onBindingTriggered = other.onBindingTriggered;
}

void BindingTriggeredAction::BeginTrigger() {
  bindingTrigger.Bind(
      Interfaces::IBindingTrigger::BindingTriggeredAction::Bind(this, &BindingTriggeredAction::TriggerAction),
      triggerOnlyOnTrue, false);
}

void BindingTriggeredAction::EndTrigger() { bindingTrigger.Unbind(); }

void BindingTriggeredAction::TriggerAction(Interfaces::IBindingTrigger* sender, bool triggered,
                                           const engine::Value& data) {
  (void)sender;
  (void)data;
  if (triggerOnlyOnce && triggeredOnce_) return;
  triggeredOnce_ = true;
  onBindingTriggered.Invoke(triggered);
}

}  // namespace Lumard::Binding
