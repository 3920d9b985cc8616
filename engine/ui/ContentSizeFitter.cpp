/*
 * Asks LayoutUtility for the size of each fitted axis and applies it to the rect with the anchors
 * left as they are.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ContentSizeFitter::SetLayoutSelf() {
  auto* rect = GetRectTransform();
  if (!rect) return;
  for (int axis = 0; axis < 2; ++axis) {
    FitMode mode = axis == 0 ? fields.horizontalFit : fields.verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                          : LayoutUtility::GetPreferredSize(*rect, axis);
    float current = axis == 0 ? rect->GetRect().width : rect->GetRect().height;
    // A size that already matches is not written again, so a settled rect is left alone.
    if (size != current) rect->SetSizeWithCurrentAnchors(axis, size);
  }
}

}  // namespace engine
