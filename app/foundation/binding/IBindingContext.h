#pragma once

#include "engine/events/Delegate.h"
#include "engine/events/Event.h"
#include "engine/values/Value.h"

namespace Lumard::Binding::Interfaces {

// An object that holds a binding context (any object, or none) and announces when it changes. Views
// below it in the scene tree inherit that context: a whole subtree of views follows one object, as
// the views of a list element follow its item.
class IBindingContext {
 public:
  // The callback of a context change: (the holder whose context changed, old context, new context).
  using BindingContextChangedHandler = engine::Delegate<IBindingContext*, const engine::Value&, const engine::Value&>;

  virtual ~IBindingContext() = default;

  // The context held now; none when there is none.
  virtual engine::Value BindingContext() const = 0;
  // Replaces the context; the holder announces the change as its class describes.
  virtual void BindingContext(engine::Value value) = 0;
  // Adds a subscriber to OnBindingContextChanged (a second add of the same one makes it called twice).
  virtual void SubscribeOnBindingContextChanged(const BindingContextChangedHandler& handler) = 0;
  // Removes the most recent subscription of the same receiver and member; unknown ones are ignored.
  virtual void UnsubscribeOnBindingContextChanged(const BindingContextChangedHandler& handler) = 0;
};

// The event that carries context changes.
using BindingContextChangedEvent = engine::Event<IBindingContext*, const engine::Value&, const engine::Value&>;

}  // namespace Lumard::Binding::Interfaces
