#pragma once

#include "engine/text/InvariantText.h"

namespace Lumard::Binding {

// The binding code's name for the shared text module's invariant texts.
using InvariantText = engine::InvariantText;

}  // namespace Lumard::Binding
