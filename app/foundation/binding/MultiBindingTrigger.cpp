#include "app/foundation/binding/MultiBindingTrigger.h"

namespace Lumard::Binding::Data {

MultiBindingTrigger::MultiBindingTrigger(const MultiBindingTrigger& other) : triggers(other.triggers) {}

MultiBindingTrigger::MultiBindingTrigger(MultiBindingTrigger&& other) noexcept : triggers(std::move(other.triggers)) {
  TakeBindingOf(other);
}

MultiBindingTrigger& MultiBindingTrigger::operator=(const MultiBindingTrigger& other) {
  if (this == &other) return *this;
  MultiBindingTrigger::Unbind();
  triggers = other.triggers;
  status_.reset();
  return *this;
}

MultiBindingTrigger& MultiBindingTrigger::operator=(MultiBindingTrigger&& other) noexcept {
  if (this == &other) return *this;
  triggerAction_ = {};
  triggers = std::move(other.triggers);  // this combination's old members unbind as they are destroyed
  TakeBindingOf(other);
  return *this;
}

MultiBindingTrigger::~MultiBindingTrigger() {
  // The members unbind themselves as they are destroyed; the callback goes first so that nothing
  // reports during the teardown.
  triggerAction_ = {};
}

void MultiBindingTrigger::TakeBindingOf(MultiBindingTrigger& other) noexcept {
  triggerAction_ = std::move(other.triggerAction_);
  other.triggerAction_ = {};
  triggerOnlyOnTrue_ = other.triggerOnlyOnTrue_;
  retrigger_ = other.retrigger_;
  status_ = other.status_;
  generation_ = other.generation_;
  relay_ = std::move(other.relay_);
  if (relay_) relay_->owner = this;
}

void MultiBindingTrigger::Bind(const BindingTriggeredAction& triggerAction, bool triggerOnlyOnTrue, bool retrigger) {
  uint64_t generation = ++generation_;
  triggerAction_ = triggerAction;
  triggerOnlyOnTrue_ = triggerOnlyOnTrue;
  retrigger_ = retrigger;
  if (!relay_) relay_ = std::make_unique<Relay>(this);
  BindingTriggeredAction memberAction = BindingTriggeredAction::Bind(relay_.get(), &Relay::MemberReported);
  // A report may reach owner code that unbinds, moves or destroys this combination; the loop goes on
  // only while this object is still the bound combination.
  detail::OwnerWatch<MultiBindingTrigger> watch(*relay_, this);
  for (size_t i = 0; i < triggers.size(); ++i) {
    triggers[i].Bind(memberAction, false, retrigger);
    if (!watch.Holds() || generation_ != generation) return;
  }
}

void MultiBindingTrigger::Unbind() {
  ++generation_;
  triggerAction_ = {};
  for (BindingTrigger& member : triggers) member.Unbind();
}

void MultiBindingTrigger::OnTriggerStatusChanged(IBindingTrigger* sender, bool triggered, const engine::Value& data) {
  (void)sender;
  (void)triggered;
  (void)data;
  bool status = true;
  for (const BindingTrigger& member : triggers) status = status && member.TriggerStatus();
  if (status_ && *status_ == status && !retrigger_) return;
  status_ = status;
  if ((status || !triggerOnlyOnTrue_) && triggerAction_ && triggerAction_.IsAlive()) {
    BindingTriggeredAction action = triggerAction_;
    action(this, status, engine::Value());
  }
}

}  // namespace Lumard::Binding::Data
