#include "app/coding/editor/params/DetailPopupController.h"

#include "engine/core/RuntimeContext.h"

namespace quor {

namespace {
struct AnimatingFlag {
  bool animating = false;
};
}  // namespace

bool DetailPopupController::Animating() {
  auto* context = engine::RuntimeContext::TryCurrent();
  return context && context->Store().Get<AnimatingFlag>().animating;
}

void DetailPopupController::Animating(bool value) {
  engine::RuntimeContext::Current().Store().Get<AnimatingFlag>().animating = value;
}

}  // namespace quor
