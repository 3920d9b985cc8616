#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// The primary pointer at one moment: where it is, whether its button is held (a touch holds it),
// whether it is there at all (a mouse always is; a finger only while it touches), and how far the
// scroll wheel turned since the last sample, in screen pixels of content movement (the platform turns
// a wheel notch into some tens of pixels; positive y turns away from the user, showing what is above).
struct PointerState {
  PointerState() = default;
  PointerState(Vector2 position_, bool held_, bool present_, Vector2 scrollDelta_ = {})
      : position(position_), held(held_), present(present_), scrollDelta(scrollDelta_) {}

  Vector2 position;
  bool held = false;
  bool present = true;
  Vector2 scrollDelta;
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
