#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// The primary pointer at one moment: where it is, whether its button is held (a touch holds it),
// and whether it is there at all (a mouse always is; a finger only while it touches).
struct PointerState {
  Vector2 position;
  bool held = false;
  bool present = true;
};

// Where the primary pointer comes from (mouse, touch screen, a simulated pointer). The platform or
// a test registers one in the runtime context's store under this interface; it is sampled once per
// frame in phase 1.
class PointerSource {
 public:
  virtual ~PointerSource() = default;
  virtual PointerState Sample() = 0;
};

}  // namespace engine
