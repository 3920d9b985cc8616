/*
 * Keeps a polyline's shape and hands it to the draw context in screen space, mapping the stored
 * points afresh on each Draw.
 */
#include "engine/ui/UILineRenderer.h"

#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/ScreenMapping.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UILineRenderer::Points(std::vector<Vector2> points) { SetVisual(lineFields.points, std::move(points)); }

void UILineRenderer::Thickness(float thickness) {
  // The comparison is false for NaN, so NaN becomes 0 just as negative values do.
  float bounded = thickness > 0 ? thickness : 0;
  SetVisual(lineFields.thickness, bounded);
}

void UILineRenderer::Loop(bool loop) { SetVisual(lineFields.loop, loop); }

void UILineRenderer::Draw(DrawContext& context) const {
  RectTransform* rt = GetRectTransform();
  if (!rt || lineFields.points.size() < 2 || !(lineFields.thickness > 0)) return;
  ScreenMapping toScreen(rt->LocalToWorldMatrix());
  std::vector<Vector2> screen;
  screen.reserve(lineFields.points.size());
  for (Vector2 p : lineFields.points) screen.push_back(toScreen(p));
  // The thickness follows the canvas scale (the length of a local unit on screen).
  Vector2 o = toScreen({0, 0}), x = toScreen({1, 0});
  // Only the local x axis is measured: if (1, 0) lands 3 screen units from the mapped origin, a
  // thickness of 2 is drawn 6 wide.
  float scale = std::hypot(x.x - o.x, x.y - o.y);
  context.DrawPolyline(screen, lineFields.thickness * scale, DrawColor(), lineFields.loop);
}

void UILineRenderer::CopyEditorFields(const Component& source) {
  Graphic::CopyEditorFields(source);
  lineFields = static_cast<const UILineRenderer&>(source).lineFields;
}

}  // namespace engine
