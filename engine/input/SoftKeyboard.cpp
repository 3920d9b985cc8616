/*
 * Tracks whether the keyboard is shown and for which request, updating both before raising an
 * event so that listeners read the new state.
 */
#include "engine/input/SoftKeyboard.h"

#include "engine/core/RuntimeContext.h"

namespace engine {

SoftKeyboard& SoftKeyboard::Get() { return RuntimeContext::Current().Store().Get<SoftKeyboard>(); }

void SoftKeyboard::Open(const SoftKeyboardRequest& request) {
  visible_ = true;
  request_ = request;
  Opened.Raise(request_);
}

void SoftKeyboard::Close() {
  if (!visible_) return;
  visible_ = false;
  Closed.Raise();
}

}  // namespace engine
