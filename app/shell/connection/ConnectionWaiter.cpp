/*
 * Adds up frame time while the flag is set; past the limit it clears the flag, so one wait reports
 * once.
 */
#include "app/shell/connection/ConnectionWaiter.h"

#include "engine/core/Time.h"

namespace quor {

void ConnectionWaiter::OnUpdate() {
  if (!isWatingConnection) {
    timer_ = 0.0f;
    return;
  }
  timer_ += engine::Time::DeltaTime();
  if (timer_ <= kTimeoutSeconds) return;
  if (PopupManager* popup = fields.popupManager.Get()) popup->ConnectionPopup(ConnectionContent::CONNESSION_FAIL);
  isWatingConnection = false;
}

}  // namespace quor
