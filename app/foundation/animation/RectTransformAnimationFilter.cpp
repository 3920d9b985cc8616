/*
 * Snapshots the object's rectangle at creation; without one, the data keeps its defaults and
 * HasCaptured stays false.
 */
#include "app/foundation/animation/RectTransformAnimationFilter.h"

namespace Lumard::Binding {

void RectTransformAnimationFilter::OnCreate() {
  auto* rect = GetRectTransform();
  rectTransform_ = rect;
  if (!rect) return;
  rectTransformMovementData_ = RectTransformFilteredMovementData(*rect);
  captured_ = true;
}

}  // namespace Lumard::Binding
