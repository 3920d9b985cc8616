#pragma once

namespace engine {

// What a UI element tells the layout groups and size fitters about the size it wants. A value of
// -1 means the element says nothing about that size, so another element on the object (or the
// default of 0) decides it.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;

  // Measures the horizontal sizes first; the vertical ones may depend on the width found then
  // (wrapped text is taller when narrower).
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}

  virtual float MinWidth() const { return -1; }
  virtual float PreferredWidth() const { return -1; }
  virtual float FlexibleWidth() const { return -1; }
  virtual float MinHeight() const { return -1; }
  virtual float PreferredHeight() const { return -1; }
  virtual float FlexibleHeight() const { return -1; }
  // Among several elements on one object, the one with the highest priority answers.
  virtual int LayoutPriority() const { return 0; }
};

}  // namespace engine
