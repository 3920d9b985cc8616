#pragma once

#include <vector>

#include "engine/input/KeyCode.h"

namespace engine {

// Where keyboard input comes from (the desktop window, a simulated keyboard in tests). The platform or
// a test registers one in the runtime context's store under this interface; it is drained once per
// frame in phase 1, so every reader in a frame sees the same events.
class KeyboardSource {
 public:
  virtual ~KeyboardSource() = default;
  // Everything that happened since the last call, oldest first.
  virtual std::vector<KeyboardEvent> Drain() = 0;
};

}  // namespace engine
