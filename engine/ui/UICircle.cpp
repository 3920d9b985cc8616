#include "engine/ui/UICircle.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/ScreenMapping.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UICircle::Thickness(float thickness) {
  float bounded = thickness > 0 ? thickness : 0;
  SetVisual(circleFields.thickness, bounded);
}

void UICircle::Draw(DrawContext& context) const {
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  Rect r = rt->GetRect();
  if (!(r.width > 0 && r.height > 0)) return;
  ScreenMapping toScreen(rt->LocalToWorldMatrix());
  Vector2 o = toScreen({0, 0}), x = toScreen({1, 0}), y = toScreen({0, 1});
  float radius = std::max(r.width * std::hypot(x.x - o.x, x.y - o.y), r.height * std::hypot(y.x - o.x, y.y - o.y)) / 2;
  // Enough sides that no flat shows: each chord's sagitta stays under a tenth of a pixel.
  double step = 2 * std::acos(std::max(0.0, 1.0 - 0.1 / std::max(static_cast<double>(radius), 1.0)));
  int sides = std::clamp(static_cast<int>(std::ceil(2 * std::numbers::pi / std::max(step, 1e-3))), 16, 1024);
  Vector2 c = r.Center();
  auto ellipse = [&](float inset, std::vector<Vector2>& out, bool reverse) {
    float rx = r.width / 2 - inset, ry = r.height / 2 - inset;
    for (int i = 0; i < sides; ++i) {
      double a = 2 * std::numbers::pi * (reverse ? sides - i : i) / sides;
      out.push_back(toScreen({c.x + rx * static_cast<float>(std::cos(a)), c.y + ry * static_cast<float>(std::sin(a))}));
    }
  };
  std::vector<Vector2> outline;
  outline.reserve(static_cast<std::size_t>(sides) * 2 + 2);
  ellipse(0, outline, false);
  float thickness = circleFields.thickness;
  if (thickness > 0 && thickness < std::min(r.width, r.height) / 2) {
    // A ring is one outline: round the outside, across to the inside and round it the other way.
    // The two crossings cancel, and the inside, wound backwards, cuts the hole.
    outline.push_back(outline.front());
    ellipse(thickness, outline, true);
    outline.push_back(outline[static_cast<std::size_t>(sides) + 1]);
  }
  context.FillPolygon(outline, DrawColor());
}

void UICircle::CopyEditorFields(const Component& source) {
  Graphic::CopyEditorFields(source);
  circleFields = static_cast<const UICircle&>(source).circleFields;
}

}  // namespace engine
