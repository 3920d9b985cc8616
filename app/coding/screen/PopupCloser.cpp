/*
 * Toggles the assigned popup on a tap; without one, nothing happens.
 */
#include "app/coding/screen/PopupCloser.h"

namespace quor {

void PopupCloser::OnPointerClick(engine::PointerEventData&) {
  if (fields.toClose) fields.toClose->TogglePopup();
}

}  // namespace quor
