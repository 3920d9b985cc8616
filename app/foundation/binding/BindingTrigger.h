#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/foundation/binding/BindingTarget.h"
#include "app/foundation/binding/FollowingReceiver.h"
#include "app/foundation/binding/IBindingTrigger.h"

namespace Lumard::Binding::Data {

// Turns one bound value into a status by comparing it with a constant written in the editor (is
// the connection status equal to Connected, is the score greater than 10), and reports changes of
// the status to one callback. A plain data object held in an editor configuration: a copy takes the
// configuration and starts unbound with no status; a move carries binding and status along.
class BindingTrigger : public Interfaces::IBindingTrigger {
 public:
  enum class CompareType {
    Equals = 0,
    NotEquals = 1,
    GreaterThan = 2,
    LowerThan = 3,
    GreaterOrEqualThan = 4,
    LowerOrEqualThan = 5
  };

  // Editor: the watched value (its component and path).
  BindingTarget bindingTarget;
  // Editor: the constant the value is compared with.
  std::string targetValue;
  // Editor: how value and constant are compared.
  CompareType compareType = CompareType::Equals;

  BindingTrigger() = default;
  BindingTrigger(BindingTarget target, std::string constant, CompareType compare)
      : bindingTarget(std::move(target)), targetValue(std::move(constant)), compareType(compare) {}
  BindingTrigger(const BindingTrigger& other);
  BindingTrigger(BindingTrigger&& other) noexcept;
  BindingTrigger& operator=(const BindingTrigger& other);
  BindingTrigger& operator=(BindingTrigger&& other) noexcept;
  ~BindingTrigger() override = default;

  // Stores callback and flags and binds the target, which evaluates the current value at once. A
  // trigger whose target has no live component does nothing at all: it never reports and its
  // status stays absent.
  void Bind(const BindingTriggeredAction& triggerAction, bool triggerOnlyOnTrue, bool retrigger) override;
  // Detaches the callback and unbinds the target; the status remains.
  void Unbind() override;
  // Evaluates a delivered value; an error while evaluating is logged and the notification dropped.
  virtual void OnTargetPropertyChanged(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e);

  // The last computed status; false while none was computed.
  bool TriggerStatus() const { return status_.value_or(false); }
  // Whether the trigger has evaluated at least once.
  bool HasStatus() const { return status_.has_value(); }

  // The status of `value` against `constant`: enumerations by the positions of their member names,
  // numbers (when both texts are numbers) numerically, everything else as texts ignoring case.
  static bool Compare(const engine::Value& value, const std::string& constant, CompareType compareType);

 private:
  struct Relay : detail::FollowingReceiver<BindingTrigger> {
    using FollowingReceiver::FollowingReceiver;
    void TargetChanged(const engine::Value& sender, const PropertyChangedExtendedEventArgs& e) {
      owner->OnTargetPropertyChanged(sender, e);
    }
  };

  void Evaluate(const engine::Value& value);
  void TakeBindingOf(BindingTrigger& other) noexcept;

  BindingTriggeredAction triggerAction_;
  bool triggerOnlyOnTrue_ = false;
  bool retrigger_ = false;
  std::optional<bool> status_;
  std::unique_ptr<Relay> relay_;
};

}  // namespace Lumard::Binding::Data
