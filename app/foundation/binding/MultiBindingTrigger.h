#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "app/foundation/binding/BindingTrigger.h"
#include "app/foundation/binding/FollowingReceiver.h"
#include "app/foundation/binding/IBindingTrigger.h"

namespace Lumard::Binding::Data {

// The logical AND of several binding triggers, reported to one callback like a single trigger
// (reports carry no value). A copy takes the members' configuration and starts unbound; a move
// carries the binding along.
class MultiBindingTrigger : public Interfaces::IBindingTrigger {
 public:
  // Editor: the members.
  std::vector<BindingTrigger> triggers;

  MultiBindingTrigger() = default;
  explicit MultiBindingTrigger(std::vector<BindingTrigger> members) : triggers(std::move(members)) {}
  MultiBindingTrigger(const MultiBindingTrigger& other);
  MultiBindingTrigger(MultiBindingTrigger&& other) noexcept;
  MultiBindingTrigger& operator=(const MultiBindingTrigger& other);
  MultiBindingTrigger& operator=(MultiBindingTrigger&& other) noexcept;
  ~MultiBindingTrigger() override;

  // Stores callback and flags, then binds every member in order; members report false statuses too
  // and share this combination's retrigger. Each member's first report re-evaluates the combination
  // while later members have not evaluated yet, so members that all hold pass through false.
  void Bind(const BindingTriggeredAction& triggerAction, bool triggerOnlyOnTrue, bool retrigger) override;
  // Detaches the callback and unbinds every member; the status remains.
  void Unbind() override;
  // Any member's report: evaluates the combination (its arguments are not used).
  virtual void OnTriggerStatusChanged(IBindingTrigger* sender, bool triggered, const engine::Value& data);

  // The last computed status; false while none was computed. An empty combination never
  // evaluates, so it stays false.
  bool TriggerStatus() const { return status_.value_or(false); }

 private:
  struct Relay : detail::FollowingReceiver<MultiBindingTrigger> {
    using FollowingReceiver::FollowingReceiver;
    void MemberReported(IBindingTrigger* sender, bool triggered, const engine::Value& data) {
      owner->OnTriggerStatusChanged(sender, triggered, data);
    }
  };

  void TakeBindingOf(MultiBindingTrigger& other) noexcept;

  BindingTriggeredAction triggerAction_;
  bool triggerOnlyOnTrue_ = false;
  bool retrigger_ = false;
  std::optional<bool> status_;
  // Counts Bind and Unbind calls, so that a Bind interrupted by an Unbind from a report stops.
  uint64_t generation_ = 0;
  std::unique_ptr<Relay> relay_;
};

}  // namespace Lumard::Binding::Data
