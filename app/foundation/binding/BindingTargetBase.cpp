#include "app/foundation/binding/BindingTargetBase.h"

#include <exception>
#include <utility>

#include "app/foundation/binding/SingletonDuplicates.h"
#include "app/foundation/binding/ValueIdentity.h"
#include "engine/core/Log.h"
#include "engine/values/PropertyTable.h"

namespace Lumard::Binding::Data {

namespace {

using detail::IdentityOf;
using detail::SameObject;

bool IsBlank(std::string_view text) {
  for (char c : text)
    if (c != ' ' && (c < '\t' || c > '\r')) return false;
  return true;
}

void LogError(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    engine::Log::Error(e.what());
  } catch (...) {
    engine::Log::Error("An unknown error was raised while a binding path was read.");
  }
}

}  // namespace

BindingTargetBase::BindingTargetBase() = default;

BindingTargetBase::BindingTargetBase(engine::Value root, std::string path)
    : targetObject(std::move(root)), targetProperty(std::move(path)) {}

BindingTargetBase::BindingTargetBase(const BindingTargetBase& other)
    : targetObject(other.targetObject), targetProperty(other.targetProperty) {}

BindingTargetBase::BindingTargetBase(BindingTargetBase&& other) noexcept
    : targetObject(std::move(other.targetObject)), targetProperty(std::move(other.targetProperty)) {
  TakeBindingOf(other);
}

BindingTargetBase& BindingTargetBase::operator=(const BindingTargetBase& other) {
  if (this == &other) return *this;
  BindingTargetBase::Unbind();
  targetObject = other.targetObject;
  targetProperty = other.targetProperty;
  firstValue_ = true;
  currentValue_ = engine::Value();
  return *this;
}

BindingTargetBase& BindingTargetBase::operator=(BindingTargetBase&& other) noexcept {
  if (this == &other) return *this;
  // Unsubscribing cannot throw: it only edits subscriber lists.
  propertyChangedAction_ = {};
  UnbindFrom(0);
  targetObject = std::move(other.targetObject);
  targetProperty = std::move(other.targetProperty);
  TakeBindingOf(other);
  return *this;
}

BindingTargetBase::~BindingTargetBase() {
  propertyChangedAction_ = {};
  UnbindFrom(0);
}

void BindingTargetBase::TakeBindingOf(BindingTargetBase& other) noexcept {
  splitTarget_ = std::move(other.splitTarget_);
  other.splitTarget_.reset();
  propertyChangedAction_ = std::move(other.propertyChangedAction_);
  other.propertyChangedAction_ = {};
  orderedBinds_ = std::move(other.orderedBinds_);
  other.orderedBinds_.clear();
  firstValue_ = other.firstValue_;
  currentValue_ = std::move(other.currentValue_);
  // The subscriptions were made with the relay, so they follow it to this object.
  relay_ = std::move(other.relay_);
  if (relay_) relay_->owner = this;
}

BindingTargetBase::Relay& BindingTargetBase::Receiver() {
  if (!relay_) relay_ = std::make_unique<Relay>(this);
  return *relay_;
}

const std::vector<std::string>& BindingTargetBase::SplitTarget() const {
  if (!splitTarget_) {
    std::vector<std::string> names;
    if (!IsBlank(targetProperty)) {
      size_t start = 0;
      for (;;) {
        size_t dot = targetProperty.find('.', start);
        names.push_back(targetProperty.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
      }
    }
    splitTarget_ = std::move(names);
  }
  return *splitTarget_;
}

std::vector<engine::Value> BindingTargetBase::OrderedBinds() const {
  std::vector<engine::Value> objects;
  objects.reserve(orderedBinds_.size());
  for (const Level& l : orderedBinds_) objects.push_back(l.object);
  return objects;
}

engine::Value BindingTargetBase::ReadProperty(const engine::Value& value, std::string_view name) {
  engine::Described* described = value.AsDescribed();
  if (!described) return {};
  std::optional<engine::Value> read = engine::GetProperty(*described, name);
  return read ? *std::move(read) : engine::Value();
}

void BindingTargetBase::Bind(const BindingTargetCallback& propertyChangedAction) {
  // A second Bind without Unbind would append a second chain of levels after the first and
  // subscribe everything twice; it re-binds instead, keeping the last delivered value as Unbind does.
  if (IsBound() || !orderedBinds_.empty()) BindingTargetBase::Unbind();
  propertyChangedAction_ = propertyChangedAction;

  // A component of a singleton manager class binds to the registered instance, whichever
  // component of the class the configuration names, also a duplicate that destroyed itself (a
  // root handed on from a context that was set while the duplicate still lived).
  targetObject = detail::SingletonDuplicates::Resolve(targetObject);
  if (engine::Described* described = targetObject.AsDescribed()) {
    std::optional<engine::Value> instance = described->Properties().TryGetStatic("Instance");
    if (instance && !instance->IsNone()) targetObject = *std::move(instance);
  }
  if (targetObject.IsNone()) {
    CheckBinding(engine::Value());
    return;
  }
  if (!SplitTarget().empty()) BindPath(targetObject, 0);
  CheckBinding(targetObject);
}

void BindingTargetBase::Unbind() {
  propertyChangedAction_ = {};
  UnbindFrom(0);
  splitTarget_.reset();
}

void BindingTargetBase::BindPath(engine::Value value, size_t index) {
  const std::vector<std::string>& names = SplitTarget();
  for (;;) {
    Level level;
    level.object = value;
    bool none = value.IsNone();
    if (!none) {
      level.identity = IdentityOf(value);
      engine::Described* described = value.AsDescribed();
      if (auto* extended = dynamic_cast<IBindingNotify*>(described)) {
        level.watch = Watch::Extended;
        level.watched = extended;
      } else if (auto* plain = dynamic_cast<IPlainPropertyNotify*>(described)) {
        level.watch = Watch::Plain;
        level.watched = plain;
      }
    }
    orderedBinds_.push_back(std::move(level));
    if (none) return;  // the deeper levels stay unbound until this level gets a value
    if (orderedBinds_.back().watch != Watch::None && !WatchedBefore(orderedBinds_.size() - 1))
      Subscribe(orderedBinds_.back());
    // The last object is watched for the last name; the value of that property is not watched.
    if (index + 1 >= names.size()) return;
    try {
      value = ReadProperty(value, names[index]);
    } catch (...) {
      LogError(std::current_exception());
      return;
    }
    ++index;
  }
}

bool BindingTargetBase::WatchedBefore(size_t level) const {
  const void* identity = orderedBinds_[level].identity;
  for (size_t j = 0; j < level; ++j)
    if (orderedBinds_[j].watch != Watch::None && orderedBinds_[j].identity == identity) return true;
  return false;
}

void BindingTargetBase::Subscribe(const Level& level) {
  engine::Described* described = level.object.AsDescribed();
  if (level.watch == Watch::Extended) {
    if (auto* notify = dynamic_cast<IBindingNotify*>(described))
      notify->SubscribePropertyChanged(PropertyChangedEventHandlerEnhanced::Bind<&Relay::Extended>(&Receiver()));
  } else if (level.watch == Watch::Plain) {
    if (auto* notify = dynamic_cast<IPlainPropertyNotify*>(described))
      notify->SubscribePlainPropertyChanged(PropertyChangedEventHandler::Bind(&Receiver(), &Relay::Plain));
  }
}

void BindingTargetBase::Unsubscribe(const Level& level) {
  // A destroyed component took its subscriber list with it.
  engine::Described* described = level.object.AsDescribed();
  if (!described || !relay_) return;
  if (level.watch == Watch::Extended) {
    if (auto* notify = dynamic_cast<IBindingNotify*>(described))
      notify->UnsubscribePropertyChanged(PropertyChangedEventHandlerEnhanced::Bind<&Relay::Extended>(relay_.get()));
  } else if (level.watch == Watch::Plain) {
    if (auto* notify = dynamic_cast<IPlainPropertyNotify*>(described))
      notify->UnsubscribePlainPropertyChanged(PropertyChangedEventHandler::Bind(relay_.get(), &Relay::Plain));
  }
}

void BindingTargetBase::UnbindFrom(size_t level) {
  if (level >= orderedBinds_.size()) return;
  for (size_t i = level; i < orderedBinds_.size(); ++i)
    if (orderedBinds_[i].watch != Watch::None && !WatchedBefore(i)) Unsubscribe(orderedBinds_[i]);
  orderedBinds_.erase(orderedBinds_.begin() + static_cast<std::ptrdiff_t>(level), orderedBinds_.end());
}

void BindingTargetBase::OnTargetPropertyChanged(IBindingNotify* sender, const PropertyChangedExtendedEventArgs& e) {
  // The interface pointer is only compared, never dereferenced (see Level::watched).
  HandleChange(Watch::Extended, sender, e.PropertyName);
}

void BindingTargetBase::OnTargetPropertyChanged(IPlainPropertyNotify* sender, const PropertyChangedEventArgs& e) {
  HandleChange(Watch::Plain, sender, e.PropertyName);
}

void BindingTargetBase::HandleChange(Watch kind, const void* sender, std::string_view propertyName) {
  if (!sender) return;
  const std::vector<std::string>& names = SplitTarget();
  // The first level that watches the sender for exactly this name (ordinal, case-sensitive). An
  // object met at two levels is matched at the level whose name changed. A level holds its object,
  // so a matching address is that live object.
  size_t level = orderedBinds_.size();
  for (size_t i = 0; i < orderedBinds_.size() && i < names.size(); ++i) {
    const Level& l = orderedBinds_[i];
    if (l.watch == kind && l.watched == sender && names[i] == propertyName && l.object.AsDescribed()) {
      level = i;
      break;
    }
  }
  if (level == orderedBinds_.size()) return;

  if (level + 1 < names.size()) {
    // The object below this level may have changed: watch the new chain in place of the old one.
    UnbindFrom(level + 1);
    bool readable = true;
    engine::Value below;
    try {
      below = ReadProperty(orderedBinds_[level].object, names[level]);
    } catch (...) {
      // A failing getter of a view's path must not break the setter of the model that changed.
      LogError(std::current_exception());
      readable = false;
    }
    if (readable) BindPath(std::move(below), level + 1);
  }
  try {
    CheckBinding(targetObject);
  } catch (...) {
    LogError(std::current_exception());
  }
}

engine::Value BindingTargetBase::GetRealValue(const engine::Value& value,
                                              std::span<const std::string> pathHierarchy) const {
  engine::Value current = value;
  for (const std::string& name : pathHierarchy) {
    if (current.IsNone()) return current;
    current = ReadProperty(current, name);
  }
  return current;
}

void BindingTargetBase::CheckBinding(const engine::Value& newValue) {
  const std::vector<std::string>& names = SplitTarget();
  engine::Value resolved = names.empty() ? newValue : GetRealValue(newValue, names);
  // The root is compared with the value delivered last, not the old value with the new: with an
  // empty path the root is the value, so only a new root is delivered; with a path every check
  // delivers, unless the path leads back to the root object itself.
  if (!firstValue_ && SameObject(newValue, currentValue_)) return;
  firstValue_ = false;
  // Stored before the callback runs: a callback that causes another check (it sets a watched
  // property) then sees this value as the old one, and this check does not overwrite the newer one.
  engine::Value old = std::exchange(currentValue_, resolved);
  if (propertyChangedAction_ && propertyChangedAction_.IsAlive()) {
    BindingTargetCallback callback = propertyChangedAction_;
    engine::Value sender = targetObject;
    callback(sender, PropertyChangedExtendedEventArgs(targetProperty, std::move(old), std::move(resolved)));
  }
}

}  // namespace Lumard::Binding::Data
