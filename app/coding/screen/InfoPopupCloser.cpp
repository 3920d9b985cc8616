/*
 * Passes a tap to the registered information popup, if there is one.
 */
#include "app/coding/screen/InfoPopupCloser.h"

#include "app/coding/screen/InfoPopup.h"

namespace quor {

void InfoPopupCloser::OnPointerClick(engine::PointerEventData&) {
  if (auto* popup = InfoPopup::Instance()) popup->TogglePopup();
}

}  // namespace quor
