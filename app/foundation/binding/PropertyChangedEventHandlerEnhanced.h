#pragma once

#include "app/foundation/binding/PropertyChangedExtendedEventArgs.h"
#include "engine/events/Delegate.h"
#include "engine/events/Event.h"

namespace Lumard::Binding {

class IBindingNotify;

// The callback type of every change notification: (sender, data). The sender is the object whose
// property changed. A subscription is its receiver and member function, so a binding may unsubscribe
// with a freshly made handler for the same receiver and member.
using PropertyChangedEventHandlerEnhanced = engine::Delegate<IBindingNotify*, const PropertyChangedExtendedEventArgs&>;

// The event that carries these notifications.
using PropertyChangedEvent = engine::Event<IBindingNotify*, const PropertyChangedExtendedEventArgs&>;

}  // namespace Lumard::Binding
