/*
 * Starts the controller's closing routine when its object is clicked; without a controller the
 * click does nothing.
 */
#include "app/coding/editor/params/DetailPopupCloser.h"

#include "app/coding/editor/params/DetailPopupController.h"

namespace quor {

void DetailPopupCloser::OnPointerClick(engine::PointerEventData&) {
  if (auto* controller = DetailPopupController::Instance()) controller->StartRoutine(controller->ClosePopup());
}

}  // namespace quor
