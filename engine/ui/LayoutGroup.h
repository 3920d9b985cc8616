#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/ICanvasLayout.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutDirty.h"

namespace engine {

class RectTransform;

// Space kept free inside a layout group's rect, in canvas units.
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;

  float Horizontal() const { return left + right; }
  float Vertical() const { return top + bottom; }
  bool operator==(const RectOffset&) const = default;
};

// Where children that do not fill a group sit in it.
enum class ChildAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// What every layout group shares: padding, the alignment of children that leave room, and the
// turn in the layout pass of phase 7 where it runs its object's fitters, measures its children and
// places them (horizontally first, since heights may depend on widths). A group is itself a layout
// element whose sizes are those its children need, so groups nest.
class LayoutGroup : public Component, public ICanvasLayout, public ILayoutElement {
 public:
  const RectOffset& Padding() const { return groupFields.padding; }
  void Padding(const RectOffset& padding) {
    groupFields.padding = padding;
    MarkLayoutDirty(*this);
  }
  engine::ChildAlignment ChildAlignment() const { return groupFields.childAlignment; }
  void ChildAlignment(engine::ChildAlignment alignment) {
    groupFields.childAlignment = alignment;
    MarkLayoutDirty(*this);
  }

  void OnCanvasLayout() override;

  float MinWidth() const override { return totalMin_.x; }
  float PreferredWidth() const override { return totalPreferred_.x; }
  float FlexibleWidth() const override { return totalFlexible_.x; }
  float MinHeight() const override { return totalMin_.y; }
  float PreferredHeight() const override { return totalPreferred_.y; }
  float FlexibleHeight() const override { return totalFlexible_.y; }

  struct GroupFields {
    RectOffset padding;
    engine::ChildAlignment childAlignment = engine::ChildAlignment::UpperLeft;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  // Places the children along one axis, from the sizes measured last.
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;

  RectTransform* Rect() const;
  std::vector<RectTransform*> RectChildren() const;
  // The alignment as a fraction along an axis: 0 at the left or top, 1 at the right or bottom.
  float AlignmentOnAxis(int axis) const;
  // Where content needing `requiredSpace` units along the axis starts, from the left or top edge.
  float StartOffset(int axis, float requiredSpace) const;
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float TotalMin(int axis) const { return axis == 0 ? totalMin_.x : totalMin_.y; }
  float TotalPreferred(int axis) const { return axis == 0 ? totalPreferred_.x : totalPreferred_.y; }
  float TotalFlexible(int axis) const { return axis == 0 ? totalFlexible_.x : totalFlexible_.y; }

  GroupFields groupFields;

 private:
  Vector2 totalMin_;
  Vector2 totalPreferred_;
  Vector2 totalFlexible_;
};

}  // namespace engine
