/*
 * Turns pointer events into pairs of one press and one release. The held flag does the pairing:
 * after a release caused by disabling, a late pointer-up is ignored.
 */
#include "app/games/basket/BasketHoldButton.h"

namespace quor {

void BasketHoldButton::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  if (held_) return;
  held_ = true;
  fields.onPress.Invoke();
}

void BasketHoldButton::OnPointerUp(engine::PointerEventData& /*eventData*/) {
  if (!held_) return;
  held_ = false;
  fields.onRelease.Invoke();
}

void BasketHoldButton::OnDisable() {
  if (!held_) return;
  held_ = false;
  fields.onRelease.Invoke();
}

}  // namespace quor
