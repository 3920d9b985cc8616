#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// A component that can stop hits on the graphics at and below its object (groups, masks).
class ICanvasRaycastFilter {
 public:
  virtual ~ICanvasRaycastFilter() = default;
  // Whether a hit at this screen point may reach the graphics below.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace engine
