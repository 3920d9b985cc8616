/*
 * Keeps the scene's information popup in a slot of the runtime context's store, filled by WakeUp
 * and read by Instance, which gives null without a context.
 */
#include "app/coding/screen/InfoPopup.h"

#include "engine/core/RuntimeContext.h"

namespace quor {

namespace {
struct InfoPopupSlot {
  engine::Ref<InfoPopup> instance;
};
}  // namespace

InfoPopup* InfoPopup::Instance() {
  auto* context = engine::RuntimeContext::TryCurrent();
  return context ? context->Store().Get<InfoPopupSlot>().instance.Get() : nullptr;
}

void InfoPopup::WakeUp() {
  Popup::WakeUp();
  engine::RuntimeContext::Current().Store().Get<InfoPopupSlot>().instance = this;
}

}  // namespace quor
