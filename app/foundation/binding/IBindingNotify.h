#pragma once

#include "app/foundation/binding/PropertyChangedEventHandlerEnhanced.h"
#include "engine/values/Described.h"

namespace Lumard::Binding {

// An observable object as bindings see it: its properties can be read by name (Described), and it
// announces every change with the property's name and its old and new values.
class IBindingNotify : public virtual engine::Described {
 public:
  ~IBindingNotify() override = default;

  // Adds a subscriber to PropertyChanged (a second add of the same one makes it called twice).
  virtual void SubscribePropertyChanged(const PropertyChangedEventHandlerEnhanced& handler) = 0;
  // Removes the most recent subscription of the same receiver and member; unknown ones are ignored.
  virtual void UnsubscribePropertyChanged(const PropertyChangedEventHandlerEnhanced& handler) = 0;
};

}  // namespace Lumard::Binding
