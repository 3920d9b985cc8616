#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace quor {

// The rectangle of the nearest canvas above `component`'s object (its own object excluded), or null.
engine::RectTransform* NearestParentCanvasRect(const engine::Component& component);

}  // namespace quor
