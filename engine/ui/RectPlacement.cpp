/*
 * Writes a placement onto a rect transform through its setters. Each setter lays the rect out at
 * once, so the last call leaves the final rectangle, whatever the order.
 */
#include "engine/ui/RectPlacement.h"

#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectPlacement::ApplyTo(RectTransform& rect) const {
  rect.AnchorMin(anchorMin);
  rect.AnchorMax(anchorMax);
  rect.Pivot(pivot);
  rect.AnchoredPosition(anchoredPosition);
  rect.SizeDelta(sizeDelta);
}

RectTransform& CreateRect(std::string name, Transform* parent, const RectPlacement& placement) {
  RectTransform& rect = *CurrentWorld().CreateObject<RectTransform>(std::move(name), parent).GetRectTransform();
  placement.ApplyTo(rect);
  return rect;
}

}  // namespace engine
