#pragma once

#include <string>
#include <utility>

#include "engine/values/Value.h"

namespace Lumard::Binding {

// The data of one change notification: which property changed, and its values before and after.
// The values are untyped, so one callback type serves properties of every type; a receiver tests the
// held kind before it reads one.
struct PropertyChangedExtendedEventArgs {
  PropertyChangedExtendedEventArgs(std::string propertyName, engine::Value oldValue, engine::Value newValue)
      : PropertyName(std::move(propertyName)), OldValue(std::move(oldValue)), NewValue(std::move(newValue)) {}

  // The exact, case-sensitive name the property declares (for example "IsConnected").
  std::string PropertyName;
  engine::Value OldValue;
  engine::Value NewValue;
};

}  // namespace Lumard::Binding
