/*
 * Copies the rectangle's values into the record, so later changes to the rectangle do not reach
 * it; the flags keep their in-class default of true.
 */
#include "app/foundation/animation/RectTransformFilteredMovementData.h"

#include "engine/ui/RectTransform.h"

namespace Lumard::Binding {

RectTransformFilteredMovementData::RectTransformFilteredMovementData(const engine::RectTransform& rect)
    : pivot(rect.Pivot()),
      anchorMin(rect.AnchorMin()),
      anchorMax(rect.AnchorMax()),
      anchoredPosition(rect.AnchoredPosition()),
      sizeDelta(rect.SizeDelta()),
      scale(rect.LocalScale()) {}

}  // namespace Lumard::Binding
