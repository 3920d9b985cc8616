/*
 * Shows and hides overlay elements and turns normalized landmarks into positions inside the
 * overlay's rectangle. That rectangle comes from the topmost annotation, so nested elements
 * measure against the same area. The mapping is static and takes rotation and mirroring as
 * arguments, so the caller passes the element's own settings.
 */
#include "app/robot/skeleton/HierarchicalAnnotation.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace quor {

void HierarchicalAnnotation::SetActive(bool active) {
  if (GetSceneObject().ActiveSelf() != active) GetSceneObject().SetActive(active);
}

bool HierarchicalAnnotation::ActivateFor(const void* target) {
  SetActive(target != nullptr);
  return target != nullptr;
}

bool HierarchicalAnnotation::isActiveInHierarchy() const { return GetSceneObject().ActiveInHierarchy(); }

engine::Rect HierarchicalAnnotation::GetAnnotationLayerRect() const {
  const engine::Component* root = this;
  // Goes on to the top of the hierarchy, so plain objects without an annotation may sit in
  // between.
  for (engine::Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (auto* above = t->GetSceneObject().GetComponent<HierarchicalAnnotation>()) root = above;
  const engine::RectTransform* rect = root->GetRectTransform();
  return rect ? rect->GetRect() : engine::Rect{};
}

engine::Vector3 HierarchicalAnnotation::GetScreenPosition(const engine::Rect& rect,
                                                          const platform::NormalizedLandmark& landmark,
                                                          int rotationAngle, bool isMirrored) {
  // At 90 and 270 degrees the axes swap, so landmark.y runs horizontally. Angles are compared
  // exactly: 360 does not count as 0.
  const bool inverted = rotationAngle == 90 || rotationAngle == 270;
  const float horizontal = inverted ? landmark.y : landmark.x;
  const float vertical = inverted ? landmark.x : landmark.y;
  const bool fromRight = (!isMirrored && (rotationAngle == 90 || rotationAngle == 180)) ||
                         (isMirrored && (rotationAngle == 0 || rotationAngle == 90));
  const bool fromTop = (!isMirrored && (rotationAngle == 0 || rotationAngle == 90)) ||
                       (isMirrored && (rotationAngle == 0 || rotationAngle == 270));
  // Unmirrored at 0 degrees, in a 100 x 100 rectangle centred on 0, landmark (0.25, 0.25) gives x
  // = -50 + 25 = -25 and y = 50 - 25 = 25.
  const float x = fromRight ? rect.XMax() - rect.width * horizontal : rect.XMin() + rect.width * horizontal;
  const float y = fromTop ? rect.YMax() - rect.height * vertical : rect.YMin() + rect.height * vertical;
  // Depth is scaled by the side that landmark.x runs along.
  const float z = landmark.z * (inverted ? rect.height : rect.width);
  return {x, y, z};
}

void HierarchicalAnnotation::CopyEditorFields(const engine::Component& source) {
  annotation = static_cast<const HierarchicalAnnotation&>(source).annotation;
}

}  // namespace quor
