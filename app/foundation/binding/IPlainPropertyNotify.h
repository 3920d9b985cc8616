#pragma once

#include <string>
#include <utility>

#include "engine/events/Delegate.h"
#include "engine/events/Event.h"
#include "engine/values/Described.h"

namespace Lumard::Binding {

class IPlainPropertyNotify;

// The data of a plain change notification: only the name of the property that changed.
struct PropertyChangedEventArgs {
  explicit PropertyChangedEventArgs(std::string propertyName) : PropertyName(std::move(propertyName)) {}

  // The exact, case-sensitive name the property declares.
  std::string PropertyName;
};

// The callback type of plain change notifications: (sender, data). As with the extended kind, a
// subscription is its receiver and member function.
using PropertyChangedEventHandler = engine::Delegate<IPlainPropertyNotify*, const PropertyChangedEventArgs&>;
using PlainPropertyChangedEvent = engine::Event<IPlainPropertyNotify*, const PropertyChangedEventArgs&>;

// An observable object that announces a change by the property's name alone, without the values
// (the block-program runner is one). Bindings follow paths through it like through IBindingNotify.
class IPlainPropertyNotify : public virtual engine::Described {
 public:
  ~IPlainPropertyNotify() override = default;

  // Adds a subscriber to the plain change notification.
  virtual void SubscribePlainPropertyChanged(const PropertyChangedEventHandler& handler) = 0;
  // Removes the most recent subscription of the same receiver and member; unknown ones are ignored.
  virtual void UnsubscribePlainPropertyChanged(const PropertyChangedEventHandler& handler) = 0;
};

}  // namespace Lumard::Binding
