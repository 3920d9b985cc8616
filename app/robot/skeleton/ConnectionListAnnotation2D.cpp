/*
 * Keeps one line child per bone and hands each its two points, colour and width. Draw sets which
 * points each child joins and makes missing children; Redraw then moves the lines along with those
 * points without needing the connections again. Colour and width are stored in the fields, so a
 * child made later by MakeChild starts with the current values.
 */
#include "app/robot/skeleton/ConnectionListAnnotation2D.h"

#include <algorithm>

#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILineRenderer.h"

namespace quor {

void ConnectionListAnnotation2D::SetColor(engine::Color color) {
  fields.color = color;
  for (int i = 0; i < count(); ++i)
    if (auto* c = (*this)[i]) c->SetColor(color);
}

void ConnectionListAnnotation2D::SetLineWidth(float width) {
  fields.lineWidth = width;
  for (int i = 0; i < count(); ++i)
    if (auto* c = (*this)[i]) c->SetLineWidth(width);
}

engine::SceneObject& ConnectionListAnnotation2D::MakeChild(engine::Transform& parent) {
  const engine::RectTransform* owner = parent.AsRectTransform();
  // Sharing the list's pivot puts the line's local origin on the list's own, so both measure
  // positions from the same place.
  const engine::Vector2 pivot = owner ? owner->Pivot() : engine::Vector2{0.5f, 0.5f};
  engine::RectTransform& rect =
      engine::CreateRect("Connection Annotation", &parent, {{0, 0}, {1, 1}, pivot, {0, 0}, {0, 0}});
  engine::SceneObject& object = rect.GetSceneObject();
  auto& renderer = object.AddComponent<engine::UILineRenderer>();
  object.AddComponent<ConnectionAnnotation2D>([this, &renderer](ConnectionAnnotation2D& c) {
    c.line.lineRenderer = &renderer;
    c.line.color = fields.color;
    c.line.lineWidth = fields.lineWidth;
  });
  return object;
}

void ConnectionListAnnotation2D::Draw(const std::vector<Connection>& targets) {
  // With 5 children and 3 targets, children 3 and 4 get null and hide; with 3 children and 5
  // targets, children 3 and 4 are made.
  const int n = std::max(count(), static_cast<int>(targets.size()));
  for (int i = 0; i < n; ++i) {
    if (i >= count()) InstantiateChild(true);
    if (auto* c = (*this)[i])
      c->Draw(i < static_cast<int>(targets.size()) ? &targets[static_cast<size_t>(i)] : nullptr);
  }
}

void ConnectionListAnnotation2D::Redraw() {
  for (int i = 0; i < count(); ++i)
    if (auto* c = (*this)[i]) c->Redraw();
}

void ConnectionListAnnotation2D::CopyEditorFields(const engine::Component& source) {
  ListAnnotation::CopyEditorFields(source);
  fields = static_cast<const ConnectionListAnnotation2D&>(source).fields;
}

}  // namespace quor
