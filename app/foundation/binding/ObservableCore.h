#pragma once

#include <new>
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
  // `propertyName` must be static text (the setter's literal): notifications carry a view of it. With
  // name checks on (debug builds and the test player), a name the class's property table does not
  // declare is logged as an error, once per class and name.
  template <class T>
  bool SetProperty(T& storage, const std::type_identity_t<T>& value, std::string_view propertyName) {
    if constexpr (engine::ValueOwnsNothing<T>) {
      return Store(storage, value, propertyName);
    } else {
      return StoreOwning(storage, value, propertyName);
    }
  }

  // Announces a change that did not pass through SetProperty; values are packaged only when someone
  // listens. The name is a view, as for SetProperty.
  template <class T>
  void OnPropertyChanged(const T& oldValue, const T& newValue, std::string_view propertyName) {
    if (!PropertyChanged.HasSubscribers()) return;
    AnnounceChange(propertyName, oldValue, newValue);
  }

  // Raises PropertyChanged with this object as sender. Not virtual: nothing overrides it, and a
  // direct call lets the raise be inlined into the setter.
  void RaisePropertyChanged(const PropertyChangedExtendedEventArgs& args) { PropertyChanged.Raise(this, args); }

 private:
  template <class T>
  bool Store(T& storage, const T& value, std::string_view propertyName) {
    if (engine::ValueTraits<T>::Equal(storage, value)) return false;
    if (engine::PropertyNameChecks::Enabled()) engine::PropertyNameChecks::Check(*this, propertyName);
    if (!PropertyChanged.HasSubscribers()) {
      storage = value;
      return true;
    }
    T old = std::move(storage);
    storage = value;
    AnnounceChange(propertyName, old, storage);
    return true;
  }
  // Values that own text or objects are stored out of line: their copies are calls anyway, inlined
  // into every setter they only grow the caller, and inlined GCC 12 takes the copy of an empty
  // optional text for a read of uninitialised memory (-Wmaybe-uninitialized).
  template <class T>
  [[gnu::noinline]] bool StoreOwning(T& storage, const T& value, std::string_view propertyName) {
    return Store(storage, value, propertyName);
  }

  // Packages both values into the arguments and raises. Arguments made of plain values own nothing
  // (their name is the caller's text), so they are built in storage that is never destroyed: ending
  // them would do nothing, and its checks would be a good part of a raise with one subscriber.
  // Both callers have just seen a subscriber, so the raise does not look for one again.
  template <class T>
  void AnnounceChange(std::string_view propertyName, const T& oldValue, const T& newValue) {
    using Args = PropertyChangedExtendedEventArgs;
    if constexpr (engine::ValueOwnsNothing<T>) {
      union Plain {
        Plain() {}
        ~Plain() {}
        Args args;
      } plain;
      ::new (&plain.args) Args(Args::Boxing{}, propertyName, oldValue, newValue);
      PropertyChanged.RaiseListened(this, plain.args);
    } else {
      PropertyChanged.RaiseListened(this, Args(Args::Boxing{}, propertyName, oldValue, newValue));
    }
  }
};

}  // namespace Lumard::Binding
