#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class RectTransform;
}

namespace Lumard::Binding {

// The values of a rectangle that a filtered rectangle animation moves, each with a flag that says
// whether the animation applies it.
struct RectTransformFilteredMovementData {
  bool usePivot = true;
  engine::Vector2 pivot;
  bool useAnchorMin = true;
  engine::Vector2 anchorMin;
  bool useAnchorMax = true;
  engine::Vector2 anchorMax;
  bool useAnchoredPosition = true;
  engine::Vector2 anchoredPosition;
  bool useSizeDelta = true;
  engine::Vector2 sizeDelta;
  bool useScale = true;
  engine::Vector3 scale;

  RectTransformFilteredMovementData() = default;
  // The rectangle's pivot, anchors, anchored position, size delta and local scale, all flags set.
  explicit RectTransformFilteredMovementData(const engine::RectTransform& rect);
};

}  // namespace Lumard::Binding
