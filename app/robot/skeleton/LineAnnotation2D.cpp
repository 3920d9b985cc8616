/*
 * Drives a polyline renderer from a stored colour and width. Changes made while the line is hidden
 * are stored with the thickness held at 0, and OnEnable applies them when it is shown again.
 */
#include "app/robot/skeleton/LineAnnotation2D.h"

namespace quor {

void LineAnnotation2D::SetColor(engine::Color color) {
  line.color = color;
  Apply(isActiveInHierarchy());
}

void LineAnnotation2D::SetLineWidth(float width) {
  line.lineWidth = width;
  Apply(isActiveInHierarchy());
}

void LineAnnotation2D::OnEnable() { Apply(true); }
void LineAnnotation2D::OnDisable() { Apply(false); }

void LineAnnotation2D::Apply(bool shown) {
  engine::UILineRenderer* renderer = line.lineRenderer.Get();
  // Without a renderer the values stay stored and nothing is drawn.
  if (!renderer) return;
  if (shown) renderer->Color(line.color);
  renderer->Thickness(shown ? line.lineWidth : 0);
}

void LineAnnotation2D::Draw(engine::Vector2 a, engine::Vector2 b) {
  if (engine::UILineRenderer* renderer = line.lineRenderer.Get()) renderer->Points({a, b});
}

void LineAnnotation2D::CopyEditorFields(const engine::Component& source) {
  HierarchicalAnnotation::CopyEditorFields(source);
  line = static_cast<const LineAnnotation2D&>(source).line;
}

}  // namespace quor
