#pragma once

namespace Lumard::Binding {

// One value of a rectangle that a filtered rectangle animation takes from its target.
enum class RectTransformAnimationFilterType {
  PivotX = 0,
  PivotY = 1,
  AnchorMinX = 2,
  AnchorMinY = 3,
  AnchorMaxX = 4,
  AnchorMaxY = 5,
  AnchoredPositionX = 6,
  AnchoredPositionY = 7,
  SizeDeltaX = 8,
  SizeDeltaY = 9,
  Scale = 10,
};

}  // namespace Lumard::Binding
