/*
 * Derives held, pressed and released states by comparing the current pointer sample with the
 * previous held state, both kept by UIRuntime.
 */
#include "engine/ui/PrimaryPointer.h"

#include "engine/ui/UIRuntime.h"

namespace engine {

Vector2 PrimaryPointer::Position() { return UIRuntime::Get().Pointer().position; }
bool PrimaryPointer::IsHeld() {
  const PointerState& s = UIRuntime::Get().Pointer();
  return s.present && s.held;
}
bool PrimaryPointer::IsPresent() { return UIRuntime::Get().Pointer().present; }
bool PrimaryPointer::WasPressedThisFrame() {
  UIRuntime& ui = UIRuntime::Get();
  return ui.Pointer().present && ui.Pointer().held && !ui.PreviousHeld();
}
bool PrimaryPointer::WasReleasedThisFrame() {
  UIRuntime& ui = UIRuntime::Get();
  // A pointer that vanishes while held, such as a lifted finger, also counts as released.
  return ui.PreviousHeld() && !(ui.Pointer().present && ui.Pointer().held);
}

}  // namespace engine
