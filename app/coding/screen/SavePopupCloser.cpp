/*
 * Passes a click on its object to the save popup's toggle, and does nothing while there is no
 * popup instance.
 */
#include "app/coding/screen/SavePopupCloser.h"

#include "app/coding/screen/SavePopup.h"

namespace quor {

void SavePopupCloser::OnPointerClick(engine::PointerEventData&) {
  if (auto* popup = SavePopup::Instance()) popup->TogglePopup();
}

}  // namespace quor
