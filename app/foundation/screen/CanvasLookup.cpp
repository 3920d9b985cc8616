/*
 * Finds the canvas enclosing a component by searching from its parent transform; an object without
 * a parent yields null.
 */
#include "app/foundation/screen/CanvasLookup.h"

#include "engine/ui/Canvas.h"

namespace quor {

engine::RectTransform* NearestParentCanvasRect(const engine::Component& component) {
  engine::Transform* parent = component.GetTransform().Parent();
  if (!parent) return nullptr;
  auto* canvas = parent->GetComponentInParent<engine::Canvas>();
  return canvas ? canvas->GetRectTransform() : nullptr;
}

}  // namespace quor
