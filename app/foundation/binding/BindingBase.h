#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "app/foundation/binding/IBindingNotify.h"
#include "engine/scene/Object.h"
#include "engine/values/PropertyTable.h"
#include "engine/values/Value.h"

namespace Lumard::Binding {

// The observable contract of BindableComponentBase for plain data objects that are not scene
// components (a user profile, a combined achievement record); the sender of its notifications is
// the data object. It carries a liveness flag like engine objects, so a raise skips a data object
// that subscribed somewhere and was destroyed meanwhile.
class BindingBase : public IBindingNotify {
 public:
  // Raised after a property changed, with this object as sender.
  PropertyChangedEvent PropertyChanged;

  void SubscribePropertyChanged(const PropertyChangedEventHandlerEnhanced& handler) override {
    PropertyChanged.Add(handler);
  }
  void UnsubscribePropertyChanged(const PropertyChangedEventHandlerEnhanced& handler) override {
    PropertyChanged.Remove(handler);
  }

  // False once the object is destroyed; event subscriptions of this object read it.
  const std::shared_ptr<engine::Liveness>& Life() const { return life_; }

  ~BindingBase() override { life_->alive = false; }

 protected:
  BindingBase() : life_(std::make_shared<engine::Liveness>()) {}
  // A copy has the same property values but no subscribers and a liveness of its own.
  BindingBase(const BindingBase&) : BindingBase() {}
  BindingBase& operator=(const BindingBase&) { return *this; }

  // As BindableComponentBase::SetProperty.
  template <class T>
  bool SetProperty(T& storage, const std::type_identity_t<T>& value, std::string_view propertyName) {
    if (engine::ValueTraits<T>::Equal(storage, value)) return false;
    T old = std::move(storage);
    storage = value;
    OnPropertyChanged<T>(old, storage, propertyName);
    return true;
  }

  // As BindableComponentBase::OnPropertyChanged.
  template <class T>
  void OnPropertyChanged(const T& oldValue, const T& newValue, std::string_view propertyName) {
    if (!PropertyChanged.HasSubscribers()) return;
    engine::Value oldBoxed = engine::Value::Of<T>(oldValue);
    engine::Value newBoxed = engine::Value::Of<T>(newValue);
    RaisePropertyChanged(PropertyChangedExtendedEventArgs(std::string(propertyName), std::move(oldBoxed), std::move(newBoxed)));
  }

  // The hook that raises PropertyChanged with this object as sender.
  virtual void RaisePropertyChanged(const PropertyChangedExtendedEventArgs& args) { PropertyChanged.Raise(this, args); }

 private:
  std::shared_ptr<engine::Liveness> life_;
};

}  // namespace Lumard::Binding
