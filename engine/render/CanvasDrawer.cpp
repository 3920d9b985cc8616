/*
 * Paints UI trees by recursion, passing alpha and clip down in a small state copied per object.
 * DrawCanvases collects and sorts the root canvases and hands them to DrawSubtree, which first
 * replays the groups and masks of the parents and then starts Draw. Draw folds in the object's own
 * groups and masks with Apply, paints its graphics and then its children, so children land on top
 * of their parent.
 */
#include "engine/render/CanvasDrawer.h"

#include <algorithm>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/render/Rasterizer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIRuntime.h"

namespace engine {

namespace {

// Inherited settings of one level of the walk; clip has a meaning only while clipped is true.
struct DrawState {
  float alpha = 1;
  bool clipped = false;
  Rect clip;
};

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
  float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  // Sides are floored at 0 so that disjoint rects come out empty: x ranges 0 to 10 and 20 to 30
  // give x0 = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The screen area a mask lets through: its rect shrunk by the padding, as a bounding box.
Rect MaskArea(const RectMask2D& mask) {
  auto* rt = dynamic_cast<const RectTransform*>(&mask.GetTransform());
  if (!rt) return {};
  Rect r = rt->GetRect();
  Vector4 pad = mask.Padding();
  float x0 = r.XMin() + pad.x, y0 = r.YMin() + pad.y, x1 = r.XMax() - pad.z, y1 = r.YMax() - pad.w;
  // The negated test also catches NaN sides, which fail the comparisons.
  if (!(x1 > x0 && y1 > y0)) return {};
  Matrix4x4 m = rt->LocalToWorldMatrix();
  Vector3 c[4] = {m.MultiplyPoint({x0, y0, 0}), m.MultiplyPoint({x0, y1, 0}), m.MultiplyPoint({x1, y1, 0}),
                  m.MultiplyPoint({x1, y0, 0})};
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vector3& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void Apply(const SceneObject& object, DrawState& state) {
  for (const auto& c : object.Components()) {
    if (!c->IsAlive() || !c->IsActiveAndEnabled()) continue;
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
      // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 when it ignores its
      // parents.
      state.alpha = group->IgnoreParentGroups() ? group->Alpha() : state.alpha * group->Alpha();
    } else if (auto* mask = dynamic_cast<const RectMask2D*>(c.get())) {
      Rect area = MaskArea(*mask);
      state.clip = state.clipped ? Intersect(state.clip, area) : area;
      state.clipped = true;
    }
  }
}

Color MaterialTint(const Graphic& graphic) {
  const auto& material = graphic.SharedMaterial();
  return material && material->HasColor("_Color") ? material->GetColor("_Color") : Color::White();
}

void Draw(Rasterizer& rasterizer, SceneObject& object, DrawState state) {
  if (!object.IsAlive() || !object.ActiveSelf()) return;
  Apply(object, state);
  // Ending the walk is right here because deeper masks can only shrink the clip, whereas at alpha
  // 0 the children are still visited: a group below may ignore its parents and be visible.
  if (state.clipped && (state.clip.width <= 0 || state.clip.height <= 0)) return;
  if (state.alpha > 0) {
    for (const auto& c : object.Components()) {
      auto* graphic = dynamic_cast<const Graphic*>(c.get());
      if (!graphic || !graphic->IsAlive() || !graphic->IsActiveAndEnabled()) continue;
      Color tint = MaterialTint(*graphic);
      tint.a *= state.alpha;
      if (!(tint.a > 0)) continue;
      rasterizer.SetColorMultiplier(tint);
      if (state.clipped) {
        rasterizer.SetClip(state.clip);
      } else {
        rasterizer.ResetClip();
      }
      // A clip with a positive size can still round to no pixels.
      if (rasterizer.ClipIsEmpty()) continue;
      GuardedCallback(typeid(*graphic), "Draw", [&] { graphic->Draw(rasterizer); });
    }
  }
  // Drawing changes nothing in the tree, but a copy keeps the walk safe from a graphic that does.
  std::vector<Transform*> children = object.GetTransform().Children();
  for (Transform* child : children) Draw(rasterizer, child->GetSceneObject(), state);
}

}  // namespace

void CanvasDrawer::DrawCanvases(Rasterizer& rasterizer) {
  std::vector<Canvas*> roots;
  for (Canvas* c : UIRuntime::Get().Canvases())
    if (c->IsRootCanvas()) roots.push_back(c);
  // Canvases() lists them in enable order, which breaks ties of the sorting order.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortingOrder() < b->SortingOrder(); });
  for (Canvas* c : roots) DrawSubtree(rasterizer, c->GetSceneObject());
}

void CanvasDrawer::DrawSubtree(Rasterizer& rasterizer, SceneObject& root) {
  if (!root.IsAlive() || !root.ActiveInHierarchy()) return;
  std::vector<const SceneObject*> above;
  for (Transform* t = root.GetTransform().Parent(); t; t = t->Parent()) above.push_back(&t->GetSceneObject());
  DrawState state;
  // Outermost first: a group that ignores its parents must discard the alpha gathered above it,
  // not the alpha of groups below it.
  for (auto it = above.rbegin(); it != above.rend(); ++it) Apply(**it, state);
  Draw(rasterizer, root, state);
}

}  // namespace engine
