/*
 * Runs the shared layout turn of a group and the arithmetic that turns padding and alignment into
 * a start position. Derived groups measure through SetLayoutInputForAxis, and the totals stored
 * there answer parent groups.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void LayoutGroup::OnCanvasLayout() {
  if (!Rect()) return;
  // Fitters go first because they may resize this rect, whose size StartOffset reads when placing
  // children.
  LayoutUtility::RunSelfControllers(GetSceneObject());
  CalculateLayoutInputHorizontal();
  SetLayoutHorizontal();
  CalculateLayoutInputVertical();
  SetLayoutVertical();
}

RectTransform* LayoutGroup::Rect() const { return GetRectTransform(); }

std::vector<RectTransform*> LayoutGroup::RectChildren() const {
  RectTransform* rect = Rect();
  return rect ? LayoutUtility::LayoutChildren(*rect) : std::vector<RectTransform*>{};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  // Relies on the enum's row-by-row order: MiddleRight is 5, so x gives 5 % 3 = 2, hence 1, and y
  // gives 5 / 3 = 1, hence 0.5.
  int a = static_cast<int>(groupFields.childAlignment);
  return static_cast<float>(axis == 0 ? a % 3 : a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
  RectTransform* rect = Rect();
  const RectOffset& p = groupFields.padding;
  float size = rect ? (axis == 0 ? rect->GetRect().width : rect->GetRect().height) : 0;
  float available = size - (axis == 0 ? p.Horizontal() : p.Vertical());
  // Width 200 with padding 10 + 10 and content 100 leaves 80, so centred content starts at 10 + 40
  // = 50. Oversized content makes this negative and shifts a centred start back.
  float surplus = available - requiredSpace;
  return (axis == 0 ? p.left : p.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  (axis == 0 ? totalMin_.x : totalMin_.y) = totalMin;
  (axis == 0 ? totalPreferred_.x : totalPreferred_.y) = totalPreferred;
  (axis == 0 ? totalFlexible_.x : totalFlexible_.y) = totalFlexible;
}

void LayoutGroup::CopyEditorFields(const Component& source) {
  groupFields = static_cast<const LayoutGroup&>(source).groupFields;
}

}  // namespace engine
