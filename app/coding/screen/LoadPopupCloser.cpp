/*
 * Passes a tap to the registered load popup, if there is one.
 */
#include "app/coding/screen/LoadPopupCloser.h"

#include "app/coding/screen/LoadPopup.h"

namespace quor {

void LoadPopupCloser::OnPointerClick(engine::PointerEventData&) {
  if (auto* popup = LoadPopup::Instance()) popup->TogglePopup();
}

}  // namespace quor
