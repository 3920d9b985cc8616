#include "engine/ui/RectMask2D.h"

#include "engine/render/RedrawRequest.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Padding(Vector4 padding) {
  if (padding == fields.padding) return;
  fields.padding = padding;
  RequestRedraw();
}

void RectMask2D::OnEnable() { RequestRedraw(); }

void RectMask2D::OnDisable() { RequestRedraw(); }

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
  if (!IsActiveAndEnabled()) return true;
  const RectTransform* rt = GetRectTransform();
  // A mask without a rect has no area to clip to.
  return rt && rt->ContainsScreenPoint(screenPoint, fields.padding);
}

}  // namespace engine
