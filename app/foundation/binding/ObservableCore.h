#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/foundation/binding/IBindingNotify.h"
#include "engine/values/PropertyTable.h"
#include "engine/values/Value.h"

namespace Lumard::Binding {

// The observable contract that observable components and plain data objects share: the
// PropertyChanged event, and SetProperty, which stores a value only when it differs and then
// announces the change with this object as sender.
class ObservableCore : public IBindingNotify {
 public:
  // Raised after a property changed, with this object as sender.
  PropertyChangedEvent PropertyChanged;

  void SubscribePropertyChanged(const PropertyChangedEventHandlerEnhanced& handler) override {
    PropertyChanged.Add(handler);
  }
  void UnsubscribePropertyChanged(const PropertyChangedEventHandlerEnhanced& handler) override {
    PropertyChanged.Remove(handler);
  }

 protected:
  ObservableCore() = default;
  // A copy has the same property values but no subscribers.
  ObservableCore(const ObservableCore&) : ObservableCore() {}
  ObservableCore& operator=(const ObservableCore&) { return *this; }

  // Stores `value` into `storage` when it differs by ValueTraits<T>::Equal, then announces the change
  // and returns true; returns false and does nothing else when they are equal. The new value is
  // stored before any subscriber runs, and a subscriber's exception reaches the caller after the store.
  template <class T>
  bool SetProperty(T& storage, const std::type_identity_t<T>& value, std::string_view propertyName) {
    if (engine::ValueTraits<T>::Equal(storage, value)) return false;
    T old = std::move(storage);
    storage = value;
    OnPropertyChanged<T>(old, storage, propertyName);
    return true;
  }

  // Announces a change that did not pass through SetProperty; values are packaged only when someone
  // listens.
  template <class T>
  void OnPropertyChanged(const T& oldValue, const T& newValue, std::string_view propertyName) {
    if (!PropertyChanged.HasSubscribers()) return;
    engine::Value oldBoxed = engine::Value::Of<T>(oldValue);
    engine::Value newBoxed = engine::Value::Of<T>(newValue);
    RaisePropertyChanged(
        PropertyChangedExtendedEventArgs(std::string(propertyName), std::move(oldBoxed), std::move(newBoxed)));
  }

  // The hook that raises PropertyChanged with this object as sender.
  virtual void RaisePropertyChanged(const PropertyChangedExtendedEventArgs& args) { PropertyChanged.Raise(this, args); }
};

}  // namespace Lumard::Binding
