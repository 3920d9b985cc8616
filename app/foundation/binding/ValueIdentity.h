#pragma once

#include "engine/values/Value.h"

namespace Lumard::Binding::detail {

// The address that identifies the object behind a value: the most-derived address of a described
// object (change senders are identified the same way), else the engine object or the shared
// pointer; null for none and for copied values, which have no identity of their own.
const void* IdentityOf(const engine::Value& value);

// Whether `a` is the very value `b`: both none, the same object, or (for copied values) the same
// value. Bindings and binding contexts use it to tell a new root from the one they hold.
bool SameObject(const engine::Value& a, const engine::Value& b);

}  // namespace Lumard::Binding::detail
