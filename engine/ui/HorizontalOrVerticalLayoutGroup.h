#pragma once

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutDirty.h"

namespace engine {

// Children in one row or column with spacing between them. Along the group's axis each child gets
// its preferred size when there is room (between its minimum and preferred sizes when there is
// not) and the room left over is shared by flexible size; across it each child fills the group up to
// its preferred size, or all of it when it is flexible. With control of a child size off, the group
// only places the children and keeps their sizes; force-expand makes every child flexible.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float Spacing() const { return fields.spacing; }
  void Spacing(float spacing) {
    fields.spacing = spacing;
    MarkLayoutDirty(*this);
  }
  bool ChildControlWidth() const { return fields.childControlWidth; }
  void ChildControlWidth(bool value) {
    fields.childControlWidth = value;
    MarkLayoutDirty(*this);
  }
  bool ChildControlHeight() const { return fields.childControlHeight; }
  void ChildControlHeight(bool value) {
    fields.childControlHeight = value;
    MarkLayoutDirty(*this);
  }
  bool ChildForceExpandWidth() const { return fields.childForceExpandWidth; }
  void ChildForceExpandWidth(bool value) {
    fields.childForceExpandWidth = value;
    MarkLayoutDirty(*this);
  }
  bool ChildForceExpandHeight() const { return fields.childForceExpandHeight; }
  void ChildForceExpandHeight(bool value) {
    fields.childForceExpandHeight = value;
    MarkLayoutDirty(*this);
  }

  struct Fields {
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool isVertical) : isVertical_(isVertical) {}

  void CalculateLayoutInputHorizontal() override { CalcAlongAxis(0); }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1); }

 private:
  struct ChildSizes {
    float min = 0, preferred = 0, flexible = 0;
  };

  ChildSizes GetChildSizes(RectTransform& child, int axis) const;
  void CalcAlongAxis(int axis);
  void SetChildrenAlongAxis(int axis);

  Fields fields;
  bool isVertical_;
};

}  // namespace engine
