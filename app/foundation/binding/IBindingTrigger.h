#pragma once

#include "engine/events/Delegate.h"
#include "engine/values/Value.h"

namespace Lumard::Binding::Interfaces {

// A yes-or-no status computed from bound values, reported to one callback.
class IBindingTrigger {
 public:
  // The callback of trigger reports: (reporting trigger, status, the evaluated value or none).
  using BindingTriggeredAction = engine::Delegate<IBindingTrigger*, bool, const engine::Value&>;

  virtual ~IBindingTrigger() = default;

  // Attaches the callback and binds; the trigger evaluates, and may report, before this returns.
  // With triggerOnlyOnTrue only true statuses are reported; with retrigger every evaluation is.
  virtual void Bind(const BindingTriggeredAction& triggerAction, bool triggerOnlyOnTrue, bool retrigger) = 0;
  // Detaches the callback and every binding; the status remains.
  virtual void Unbind() = 0;
};

}  // namespace Lumard::Binding::Interfaces
