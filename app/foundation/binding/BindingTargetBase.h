#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/foundation/binding/FollowingReceiver.h"
#include "app/foundation/binding/IBindingNotify.h"
#include "app/foundation/binding/IPlainPropertyNotify.h"
#include "app/foundation/binding/PropertyChangedExtendedEventArgs.h"
#include "engine/events/Delegate.h"
#include "engine/values/Value.h"

namespace Lumard::Binding::Data {

// The one callback of a binding target: (sender, data). The sender is the root of the path, which
// may be any value (an observable component, a record, none), so it is passed as a Value.
using BindingTargetCallback = engine::Delegate<const engine::Value&, const PropertyChangedExtendedEventArgs&>;

// Connects one view or trigger to one value in the object graph: a root object and a dotted property
// path below it (CurrentProfile.Name on the profile manager). It watches every observable object
// along the path, re-binds the part of the path below a level whose property changed, and hands the
// resolved value to its callback: once when bound, then after every change along the path.
//
// A target is a plain data object held by value in its owner's configuration. A copy takes the
// configuration only (root and path) and starts unbound; a move carries the binding along; the
// destructor drops every subscription, so an owner that forgets to unbind leaves nothing behind.
class BindingTargetBase {
 public:
  // The root object of the path; none, a scene component (held weakly) or a record.
  engine::Value targetObject;
  // The path: property names separated by "."; empty or blank means no path.
  std::string targetProperty;

  BindingTargetBase();
  BindingTargetBase(engine::Value root, std::string path);
  BindingTargetBase(const BindingTargetBase& other);
  BindingTargetBase(BindingTargetBase&& other) noexcept;
  // Assigning to a bound target unbinds it first; a copy brings the configuration, a move the binding.
  BindingTargetBase& operator=(const BindingTargetBase& other);
  BindingTargetBase& operator=(BindingTargetBase&& other) noexcept;
  virtual ~BindingTargetBase();

  // Attaches the callback, resolves and watches the path, and delivers the current value once
  // (CheckBinding) before returning. Binding a target that is bound already re-binds it. A getter
  // that fails while the value is resolved throws to the caller (after being logged by the path walk).
  virtual void Bind(const BindingTargetCallback& propertyChangedAction);
  // Detaches the callback and every subscription; the last delivered value is remembered.
  virtual void Unbind();
  // Resolves the path from `newValue` (the root) and delivers the result to the callback, unless
  // the root is the very object delivered last time (see the source for why that test is so).
  virtual void CheckBinding(const engine::Value& newValue);
  // The handlers subscribed to the observable objects along the path; the extended form forwards
  // to the plain one.
  virtual void OnTargetPropertyChanged(IBindingNotify* sender, const PropertyChangedExtendedEventArgs& e);
  virtual void OnTargetPropertyChanged(IPlainPropertyNotify* sender, const PropertyChangedEventArgs& e);
  // Reads a path of property names from a value without watching anything; none as soon as a level
  // is none or lacks the property. A failing getter throws.
  virtual engine::Value GetRealValue(const engine::Value& value, std::span<const std::string> pathHierarchy) const;

  // The path split at every "." (empty pieces kept); empty for an empty or blank path. Cached until
  // the next Unbind, so a changed targetProperty takes effect at the next binding.
  const std::vector<std::string>& SplitTarget() const;
  // The root object.
  const engine::Value& GetCurrentBaseObject() const { return targetObject; }

  // Whether a callback is attached (between Bind and Unbind).
  bool IsBound() const { return static_cast<bool>(propertyChangedAction_); }
  // The object watched at each level of the path, level 0 being the root (for diagnostics).
  std::vector<engine::Value> OrderedBinds() const;

 protected:
  // Reads one property by name from a value: none when the value is none or not described, or when
  // its class has no property of that name. A failing getter throws.
  static engine::Value ReadProperty(const engine::Value& value, std::string_view name);

 private:
  struct Relay : detail::FollowingReceiver<BindingTargetBase> {
    using FollowingReceiver::FollowingReceiver;
    void Extended(IBindingNotify* sender, const PropertyChangedExtendedEventArgs& e) {
      owner->OnTargetPropertyChanged(sender, e);
    }
    void Plain(IPlainPropertyNotify* sender, const PropertyChangedEventArgs& e) {
      owner->OnTargetPropertyChanged(sender, e);
    }
  };

  // How a level of the path is watched.
  enum class Watch { None, Extended, Plain };

  // One level of the path: the object reached after as many names as its position.
  struct Level {
    engine::Value object;
    const void* identity = nullptr;  // the object's own address, to find an object met at two levels
    // The interface subscribed to, as the pointer its raises pass as sender. Senders are matched
    // with it by address alone: a sender may have been freed by an earlier subscriber of the same
    // raise, and must not be read.
    const void* watched = nullptr;
    Watch watch = Watch::None;
  };

  void HandleChange(Watch kind, const void* sender, std::string_view propertyName);
  // Appends the levels from `value` on, reached after the first `index` names of the path.
  void BindPath(engine::Value value, size_t index);
  // Drops the levels from `level` on, with their subscriptions.
  void UnbindFrom(size_t level);
  void Subscribe(const Level& level);
  void Unsubscribe(const Level& level);
  // Whether an earlier level watches the same object (then it holds the one subscription).
  bool WatchedBefore(size_t level) const;
  Relay& Receiver();
  void TakeBindingOf(BindingTargetBase& other) noexcept;

  mutable std::optional<std::vector<std::string>> splitTarget_;
  BindingTargetCallback propertyChangedAction_;
  std::vector<Level> orderedBinds_;
  bool firstValue_ = true;
  engine::Value currentValue_;
  std::unique_ptr<Relay> relay_;
};

}  // namespace Lumard::Binding::Data
