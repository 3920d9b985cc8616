#pragma once

#include <vector>

#include "app/foundation/binding/GraphicsData.h"

namespace Lumard::Binding::BindingBehaviours {

// The look of a set of UI graphics in one state of a bound graphics view, one entry per graphic.
struct MultiGraphicsData {
  std::vector<GraphicsData> graphics;
};

}  // namespace Lumard::Binding::BindingBehaviours
