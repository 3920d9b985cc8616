#pragma once

#include <vector>

namespace engine {

class RectTransform;
class SceneObject;

// What layout groups and fitters ask of rects: the sizes their layout elements want, and the placing
// of a child along one axis of its parent (0 = x, 1 = y).
class LayoutUtility {
 public:
  // The size asked for along an axis by the enabled ILayoutElement components of the rect's object:
  // among those that say something (a value of 0 or more), the one of highest priority answers, and
  // the largest value among equal priorities; 0 when none does. Measures first (horizontal before
  // vertical), so nested groups answer for their current children.
  static float GetMinSize(RectTransform& rect, int axis);
  // The preferred size, never below the minimum size.
  static float GetPreferredSize(RectTransform& rect, int axis);
  static float GetFlexibleSize(RectTransform& rect, int axis);

  // The active children of a rect that take part in layout (a LayoutElement can leave one out), in
  // sibling order.
  static std::vector<RectTransform*> LayoutChildren(RectTransform& parent);

  // Anchors the child to its parent's left (x) or top (y) edge and places it `position` units from
  // that edge with `size` units along the axis; a child already there is left alone.
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
  // The same, keeping the child's own size along the axis.
  static void SetChildAlongAxis(RectTransform& child, int axis, float position);

  // Runs the ILayoutSelfController components of an object.
  static void RunSelfControllers(SceneObject& object);
};

}  // namespace engine
