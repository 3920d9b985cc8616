#include "app/foundation/binding/BindingTrigger.h"

#include <cmath>
#include <exception>
#include <limits>

#include "app/foundation/binding/Extensions.h"
#include "app/foundation/binding/InvariantText.h"
#include "engine/core/Log.h"

namespace Lumard::Binding::Data {

namespace {

// Maps a comparison result (negative: value before constant) to the status of a comparison type.
bool StatusOf(int order, BindingTrigger::CompareType type) {
  using C = BindingTrigger::CompareType;
  switch (type) {
    case C::Equals: return order == 0;
    case C::NotEquals: return order != 0;
    case C::GreaterThan: return order > 0;
    case C::LowerThan: return order < 0;
    case C::GreaterOrEqualThan: return order >= 0;
    case C::LowerOrEqualThan: return order <= 0;
  }
  return false;
}

// Enumerations compare by the positions of their member names in value order.
bool CompareEnum(const engine::Value& value, const std::string& constant, BindingTrigger::CompareType type) {
  const engine::EnumInfo* info = value.EnumType();
  if (!info || info->Members().empty()) {
    // Without a name table every value and every constant would sit at position -1 and compare as
    // equal; that is a missing declaration, not a status.
    engine::Log::Error("The enumeration {} has no member names to compare with \"{}\".",
                       info ? info->Name() : std::string("(unknown)"), constant);
    return false;
  }
  const auto& members = info->Members();
  int target = -1, position = -1;
  std::string_view own = info->NameOf(value.EnumInteger());
  for (size_t i = 0; i < members.size(); ++i) {
    if (target < 0 && members[i].name == constant) target = static_cast<int>(i);
    if (position < 0 && !own.empty() && members[i].name == own) position = static_cast<int>(i);
  }
  return StatusOf(position < target ? -1 : position > target ? 1 : 0, type);
}

}  // namespace

BindingTrigger::BindingTrigger(const BindingTrigger& other)
    : bindingTarget(other.bindingTarget), targetValue(other.targetValue), compareType(other.compareType) {}

BindingTrigger::BindingTrigger(BindingTrigger&& other) noexcept
    : bindingTarget(std::move(other.bindingTarget)),
      targetValue(std::move(other.targetValue)),
      compareType(other.compareType) {
  TakeBindingOf(other);
}

BindingTrigger& BindingTrigger::operator=(const BindingTrigger& other) {
  if (this == &other) return *this;
  BindingTrigger::Unbind();
  bindingTarget = other.bindingTarget;
  targetValue = other.targetValue;
  compareType = other.compareType;
  status_.reset();
  return *this;
}

BindingTrigger& BindingTrigger::operator=(BindingTrigger&& other) noexcept {
  if (this == &other) return *this;
  triggerAction_ = {};
  bindingTarget = std::move(other.bindingTarget);  // unbinds this target, takes the other's binding
  targetValue = std::move(other.targetValue);
  compareType = other.compareType;
  TakeBindingOf(other);
  return *this;
}

void BindingTrigger::TakeBindingOf(BindingTrigger& other) noexcept {
  triggerAction_ = std::move(other.triggerAction_);
  other.triggerAction_ = {};
  triggerOnlyOnTrue_ = other.triggerOnlyOnTrue_;
  retrigger_ = other.retrigger_;
  status_ = other.status_;
  // The target's callback was made with the relay, so it follows the relay to this trigger.
  relay_ = std::move(other.relay_);
  if (relay_) relay_->owner = this;
}

void BindingTrigger::Bind(const BindingTriggeredAction& triggerAction, bool triggerOnlyOnTrue, bool retrigger) {
  bindingTarget.ResolveDuplicate();
  if (!bindingTarget.targetComponent) return;
  triggerAction_ = triggerAction;
  triggerOnlyOnTrue_ = triggerOnlyOnTrue;
  retrigger_ = retrigger;
  if (!relay_) relay_ = std::make_unique<Relay>(this);
  bindingTarget.Bind(BindingTargetCallback::Bind(relay_.get(), &Relay::TargetChanged));
}

void BindingTrigger::Unbind() {
  // Always unbinds: a target whose component died after binding still watches the objects below
  // it, and those subscriptions must go too.
  triggerAction_ = {};
  bindingTarget.Unbind();
}

void BindingTrigger::OnTargetPropertyChanged(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  try {
    Evaluate(e.NewValue);
  } catch (const std::exception& error) {
    engine::Log::Error(error.what());
  } catch (...) {
    engine::Log::Error("An unknown error was raised while a binding trigger was evaluated.");
  }
}

void BindingTrigger::Evaluate(const engine::Value& value) {
  bool status = Compare(value, targetValue, compareType);
  if (status_ && *status_ == status && !retrigger_) return;
  status_ = status;
  if ((status || !triggerOnlyOnTrue_) && triggerAction_ && triggerAction_.IsAlive()) {
    BindingTriggeredAction action = triggerAction_;
    action(this, status, value);
  }
}

bool BindingTrigger::Compare(const engine::Value& value, const std::string& constant, CompareType compareType) {
  if (value.Kind() == engine::ValueKind::Enum) return CompareEnum(value, constant, compareType);
  std::string text = InvariantText::Of(value);
  std::optional<float> x = Extensions::ParseOrNull(text);
  std::optional<float> y = Extensions::ParseOrNull(constant);
  if (x && y) {
    // Equal only when the difference is below the smallest positive float, so in effect exactly.
    // NaN is ordered with nothing: it is only ever "not equal".
    if (*x == *y || std::fabs(*x - *y) < std::numeric_limits<float>::denorm_min()) return StatusOf(0, compareType);
    if (std::isnan(*x) || std::isnan(*y)) return compareType == CompareType::NotEquals;
    return StatusOf(*x - *y > 0 ? 1 : -1, compareType);
  }
  return StatusOf(InvariantText::CompareIgnoreCase(text, constant), compareType);
}

}  // namespace Lumard::Binding::Data
