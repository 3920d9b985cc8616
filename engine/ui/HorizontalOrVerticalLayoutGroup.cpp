/*
 * Lays children out in a line, with one implementation serving both rows and columns. For each
 * axis, CalcAlongAxis first totals the children's sizes and stores them as the group's layout
 * input; SetChildrenAlongAxis later reads those totals back to divide the actual rect. The totals
 * must therefore be up to date before children are placed. Both passes take child sizes from
 * GetChildSizes, so they agree on what each child asks for.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform& child,
                                                                                           int axis) const {
  ChildSizes s;
  bool control = axis == 0 ? fields.childControlWidth : fields.childControlHeight;
  bool expand = axis == 0 ? fields.childForceExpandWidth : fields.childForceExpandHeight;
  if (control) {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it is never squeezed.
    s.min = axis == 0 ? child.SizeDelta().x : child.SizeDelta().y;
    s.preferred = s.min;
    s.flexible = 0;
  }
  // Force-expand raises the weight to at least 1, even for uncontrolled children: their slot grows
  // while their own size stays.
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis) {
  const RectOffset& p = groupFields.padding;
  float padding = axis == 0 ? p.Horizontal() : p.Vertical();
  float totalMin = padding, totalPreferred = padding, totalFlexible = 0;
  // True when the axis is not the one the children line up on: vertical for a row, horizontal for
  // a column.
  bool across = isVertical_ != (axis == 1);
  std::vector<RectTransform*> children = RectChildren();
  for (RectTransform* child : children) {
    ChildSizes s = GetChildSizes(*child, axis);
    if (across) {
      totalMin = std::max(s.min + padding, totalMin);
      totalPreferred = std::max(s.preferred + padding, totalPreferred);
      totalFlexible = std::max(s.flexible, totalFlexible);
    } else {
      totalMin += s.min + fields.spacing;
      totalPreferred += s.preferred + fields.spacing;
      totalFlexible += s.flexible;
    }
  }
  // The loop added a spacing after every child, one more than there are gaps: three children of 50
  // with spacing 10 sum to 180, corrected to 170.
  if (!across && !children.empty()) {
    totalMin -= fields.spacing;
    totalPreferred -= fields.spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis) {
  RectTransform* rect = Rect();
  if (!rect) return;
  const RectOffset& p = groupFields.padding;
  float size = axis == 0 ? rect->GetRect().width : rect->GetRect().height;
  bool control = axis == 0 ? fields.childControlWidth : fields.childControlHeight;
  float alignment = AlignmentOnAxis(axis);
  bool across = isVertical_ != (axis == 1);
  float padding = axis == 0 ? p.Horizontal() : p.Vertical();
  std::vector<RectTransform*> children = RectChildren();

  if (across) {
    float inner = size - padding;
    for (RectTransform* child : children) {
      ChildSizes s = GetChildSizes(*child, axis);
      // With size 200, padding 20 and a child of minimum 50 and preferred 100, the slot is 100, or
      // the full inner 180 when the child is flexible. A minimum above the inner size wins and
      // overflows.
      float required = Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred);
      float start = StartOffset(axis, required);
      if (control) {
        LayoutUtility::SetChildAlongAxis(*child, axis, start, required);
      } else {
        float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
        // Shifts the child inside its slot: slot 180, own size 100 and alignment 0.5 move it by
        // 40.
        LayoutUtility::SetChildAlongAxis(*child, axis, start + (required - own) * alignment);
      }
    }
    return;
  }

  float pos = axis == 0 ? p.left : p.top;
  float flexibleMultiplier = 0;
  // The total already includes padding and spacing, so the surplus is purely room to share: 400
  // against 300 with a total weight of 2 gives 50 per unit of weight.
  float surplus = size - TotalPreferred(axis);
  if (surplus > 0) {
    if (TotalFlexible(axis) == 0)
      pos = StartOffset(axis, TotalPreferred(axis) - padding);
    else
      flexibleMultiplier = surplus / TotalFlexible(axis);
  }
  // Below the preferred total, children shrink by a common fraction: size 200 between totals 100
  // and 300 gives 0.5, so a child of 40 to 120 gets 80. Equal totals skip the division by zero.
  float minMaxLerp = 0;
  if (TotalMin(axis) != TotalPreferred(axis))
    minMaxLerp = Mathf::Clamp01((size - TotalMin(axis)) / (TotalPreferred(axis) - TotalMin(axis)));
  for (RectTransform* child : children) {
    ChildSizes s = GetChildSizes(*child, axis);
    float childSize = Mathf::Lerp(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
    if (control) {
      LayoutUtility::SetChildAlongAxis(*child, axis, pos, childSize);
    } else {
      float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
      LayoutUtility::SetChildAlongAxis(*child, axis, pos + (childSize - own) * alignment);
    }
    // Advances by the slot, not by the child's own size, so uncontrolled children keep to the same
    // divisions.
    pos += childSize + fields.spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::CopyEditorFields(const Component& source) {
  LayoutGroup::CopyEditorFields(source);
  fields = static_cast<const HorizontalOrVerticalLayoutGroup&>(source).fields;
}

}  // namespace engine
