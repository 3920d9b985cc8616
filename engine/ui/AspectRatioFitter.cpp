/*
 * Derives one side of a rect from the other, or both from the parent's rect, and writes the result
 * back through its RectTransform. The setters only store a value and mark the layout dirty; the
 * rect itself changes in SetLayoutSelf, which OnCanvasLayout calls.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void AspectRatioFitter::AspectRatio(float ratio) {
  if (std::isnan(ratio)) return;
  // The lower bound keeps the division by the ratio in SetLayoutSelf away from zero.
  fields.aspectRatio = Mathf::Clamp(ratio, 0.001f, 1000.0f);
  MarkLayoutDirty(*this);
}

void AspectRatioFitter::SetLayoutSelf() {
  auto* rect = GetRectTransform();
  if (!rect) return;
  float ratio = fields.aspectRatio;
  Rect own = rect->GetRect();
  switch (fields.aspectMode) {
    case AspectMode::None: return;
    case AspectMode::WidthControlsHeight:
      if (own.height != own.width / ratio) rect->SetSizeWithCurrentAnchors(1, own.width / ratio);
      return;
    case AspectMode::HeightControlsWidth:
      if (own.width != own.height * ratio) rect->SetSizeWithCurrentAnchors(0, own.height * ratio);
      return;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent: {
      auto* parent = dynamic_cast<RectTransform*>(rect->Parent());
      if (!parent) return;
      Vector2 parentSize = parent->GetRect().Size();
      Vector2 size = parentSize;
      // The wider side of the parent limits a fit and is exceeded by an envelope.
      if ((parentSize.y * ratio < parentSize.x) != (fields.aspectMode == AspectMode::FitInParent))
        size.y = parentSize.x / ratio;
      else
        size.x = parentSize.y * ratio;
      // With the anchors stretched over the parent, the size delta is the difference from the
      // parent's size. A 200 x 100 parent at ratio 1 gives (-100, 0) for a fit and (0, 100) for an
      // envelope.
      Vector2 sizeDelta = size - parentSize;
      if (!(rect->AnchorMin() == Vector2{0, 0})) rect->AnchorMin({0, 0});
      if (!(rect->AnchorMax() == Vector2{1, 1})) rect->AnchorMax({1, 1});
      if (!(rect->AnchoredPosition() == Vector2{0, 0})) rect->AnchoredPosition({0, 0});
      if (!(rect->SizeDelta() == sizeDelta)) rect->SizeDelta(sizeDelta);
      return;
    }
  }
}

}  // namespace engine
