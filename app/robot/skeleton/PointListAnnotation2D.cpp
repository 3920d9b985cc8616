/*
 * Keeps one disc per landmark and passes colour, size and landmarks on to the discs. Children are
 * made on demand in Draw or ahead of time with Fill, and stay in the list, hidden, when fewer
 * landmarks arrive. Listeners of OnDraw run after the children have been updated.
 */
#include "app/robot/skeleton/PointListAnnotation2D.h"

#include <algorithm>

#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICircle.h"

namespace quor {

std::vector<PointAnnotation2D*> PointListAnnotation2D::Trackers() const {
  std::vector<PointAnnotation2D*> out;
  // Destroyed children are skipped, so a position in the result can differ from the landmark
  // index.
  for (int i = 0; i < count(); ++i)
    if (auto* p = (*this)[i]) out.push_back(p);
  return out;
}

void PointListAnnotation2D::SetColor(engine::Color color) {
  fields.color = color;
  for (auto* p : Trackers()) p->SetColor(color);
}

void PointListAnnotation2D::SetSize(engine::Vector2 size) {
  fields.sizeDelta = size;
  for (auto* p : Trackers()) p->SetSize(size);
}

engine::SceneObject& PointListAnnotation2D::MakeChild(engine::Transform& parent) {
  engine::RectTransform& rect = engine::CreateRect(
      "Point Annotation", &parent, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, fields.sizeDelta});
  engine::SceneObject& object = rect.GetSceneObject();
  object.AddComponent<engine::UICircle>();
  object.AddComponent<PointAnnotation2D>([this](PointAnnotation2D& p) {
    p.fields.color = fields.color;
    p.fields.sizeDelta = fields.sizeDelta;
  });
  return object;
}

void PointListAnnotation2D::Draw(const platform::NormalizedLandmarkList* targets, bool visualizeZ) {
  // A null list counts as 0 landmarks: the existing children get null and hide, and OnDraw is
  // still raised.
  const int n = std::max(count(), targets ? static_cast<int>(targets->size()) : 0);
  for (int i = 0; i < n; ++i) {
    if (i >= count()) InstantiateChild(true);
    PointAnnotation2D* point = (*this)[i];
    // A destroyed child keeps its slot, so the ones after it still match their landmarks.
    if (!point) continue;
    const bool has = targets && i < static_cast<int>(targets->size());
    point->Draw(has ? &(*targets)[static_cast<size_t>(i)] : nullptr, visualizeZ);
  }
  OnDraw.Raise();
}

void PointListAnnotation2D::CopyEditorFields(const engine::Component& source) {
  ListAnnotation::CopyEditorFields(source);
  fields = static_cast<const PointListAnnotation2D&>(source).fields;
}

}  // namespace quor
