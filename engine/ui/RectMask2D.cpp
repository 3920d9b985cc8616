#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
  if (!IsActiveAndEnabled()) return true;
  const RectTransform* rt = GetRectTransform();
  // A mask without a rect has no area to clip to.
  return rt && rt->ContainsScreenPoint(screenPoint, fields.padding);
}

}  // namespace engine
