#pragma once

#include <string>

#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;
class Transform;

// Where a UI element sits in its parent's rectangle: the rect values a scene builder or a test sets
// when it makes an element, in the order they are usually written (anchors, pivot, position, size).
// A rect transform keeps its own editor fields in one of these (RectTransform::RectFields), so the
// defaults are a new rect transform's: centred anchors and pivot, 100 × 100 at the anchor point.
struct RectPlacement {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Sets these values on `rect`; its scale, rotation and place in the tree stay as they are.
  void ApplyTo(RectTransform& rect) const;
};

// Makes a UI element named `name` in the current world, under `parent` (a root when null), placed as
// `placement` says, and returns its rect transform.
RectTransform& CreateRect(std::string name, Transform* parent, const RectPlacement& placement = {});

}  // namespace engine
