/*
 * Places one landmark point, and shows or hides it by giving its rectangle a size or shrinking it
 * to zero. The landmark Draw maps its target through the root's rectangle and passes the result to
 * the position Draw, which activates the object and moves it. The setters store their value first,
 * so a change made while hidden takes effect in OnEnable.
 */
#include "app/robot/skeleton/PointAnnotation2D.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace quor {

void PointAnnotation2D::SetColor(engine::Color color) {
  fields.color = color;
  Apply(isActiveInHierarchy());
}

void PointAnnotation2D::SetSize(engine::Vector2 size) {
  fields.sizeDelta = size;
  Apply(isActiveInHierarchy());
}

void PointAnnotation2D::OnEnable() { Apply(true); }
void PointAnnotation2D::OnDisable() { Apply(false); }

void PointAnnotation2D::Apply(bool shown) {
  if (auto* graphic = GetComponent<engine::Graphic>(); graphic && shown) graphic->Color(fields.color);
  if (auto* rect = GetRectTransform()) rect->SizeDelta(shown ? fields.sizeDelta : engine::Vector2{0, 0});
}

void PointAnnotation2D::Draw(engine::Vector3 position) {
  SetActive(true);
  if (auto* rect = GetRectTransform()) {
    // Anchored at the parent's pivot, the anchored position is the place in the parent's coordinates.
    const engine::RectTransform* parent =
        GetTransform().Parent() ? GetTransform().Parent()->AsRectTransform() : nullptr;
    const engine::Vector2 pivot = parent ? parent->Pivot() : engine::Vector2{0.5f, 0.5f};
    if (rect->AnchorMin() != pivot) rect->AnchorMin(pivot);
    if (rect->AnchorMax() != pivot) rect->AnchorMax(pivot);
    rect->AnchoredPosition({position.x, position.y});
  }
  // Read after the anchored position was set, so that writing z back keeps the new x and y.
  engine::Vector3 local = GetTransform().LocalPosition();
  if (local.z != position.z) GetTransform().LocalPosition({local.x, local.y, position.z});
}

void PointAnnotation2D::Draw(const platform::NormalizedLandmark* target, bool visualizeZ) {
  if (!ActivateFor(target)) return;
  engine::Vector3 position = GetScreenPosition(GetAnnotationLayerRect(), *target, rotationAngle(), isMirrored());
  position.x = 1 - position.x;
  if (!visualizeZ) position.z = 0;
  Draw(position);
}

engine::Vector2 PointAnnotation2D::LocalPosition() const {
  const engine::RectTransform* rect = GetRectTransform();
  return rect ? rect->AnchoredPosition()
              : engine::Vector2{GetTransform().LocalPosition().x, GetTransform().LocalPosition().y};
}

engine::Color PointAnnotation2D::GetColor(float score, float threshold) {
  // The threshold must be below 1, since at 1 the divisor is 0. With threshold 0.5, a score of
  // 0.75 gives t = 0.5, hue = 45 / 360 = 0.125, h6 = 0.75 and x = 0.75, so the colour is {1, 0.75,
  // 0, 1}.
  const float t = (score - threshold) / (1 - threshold);
  // Below the threshold the hue stays at 0.25, so h6 = 1.5 and x = 0.5, giving {0.5, 1, 0, 1}.
  // Scores above 1 are held at red.
  const float hue = t < 0 ? 0.25f : (90 - 90 * std::min(t, 1.0f)) / 360;
  // Full saturation and value: the colour of the hue on the colour wheel.
  const float h6 = hue * 6;
  const float x = 1 - std::fabs(std::fmod(h6, 2.0f) - 1);
  if (h6 < 1) return {1, x, 0, 1};
  if (h6 < 2) return {x, 1, 0, 1};
  return {0, 1, x, 1};
}

void PointAnnotation2D::CopyEditorFields(const engine::Component& source) {
  HierarchicalAnnotation::CopyEditorFields(source);
  fields = static_cast<const PointAnnotation2D&>(source).fields;
}

}  // namespace quor
