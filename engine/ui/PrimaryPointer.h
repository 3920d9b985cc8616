#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// The primary pointer as sampled in phase 1 of the current frame, so that every reader in a frame
// sees one state. Without a registered pointer source the pointer is absent and never held.
class PrimaryPointer {
 public:
  static Vector2 Position();
  // Whether the primary button is held (a touch holds it).
  static bool IsHeld();
  static bool IsPresent();
  // The button went down, or up, between the last frame's sample and this one.
  static bool WasPressedThisFrame();
  static bool WasReleasedThisFrame();
};

}  // namespace engine
