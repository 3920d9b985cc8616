/*
 * Hit-tests the tree of one root canvas. A depth-first walk numbers the graphics in drawing order
 * and keeps those that accept the point; the hits are then sorted front-most first and appended to
 * the caller's list. Results already in that list stay, so several canvases can report into it.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIRuntime.h"

namespace engine {

namespace {

// Visits the active tree in drawing order (parents before children, siblings in order).
void Collect(const SceneObject& object, Vector2 point, int& depth, std::vector<std::pair<const Graphic*, int>>& hits) {
  // An inactive object ends the walk for its whole subtree.
  if (!object.IsAlive() || !object.ActiveInHierarchy()) return;
  for (const auto& c : object.Components()) {
    auto* g = dynamic_cast<const Graphic*>(c.get());
    if (!g || !g->IsAlive() || !g->IsActiveAndEnabled()) continue;
    // Every enabled graphic takes a number, hit or not, and the counter is shared by the whole
    // recursion, so a depth is a position in the canvas's drawing order.
    int d = depth++;
    if (g->RaycastTarget() && g->Raycast(point)) hits.emplace_back(g, d);
  }
  for (Transform* child : object.GetTransform().Children()) Collect(child->GetSceneObject(), point, depth, hits);
}

}  // namespace

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) const {
  Canvas* canvas = GetComponent<Canvas>();
  if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) return;
  std::vector<std::pair<const Graphic*, int>> hits;
  int depth = 0;
  Collect(GetSceneObject(), eventData.position, depth, hits);
  // Depths are unique within one walk, so the unstable sort still gives a fixed order.
  std::sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  int renderOrder = UIRuntime::Get().CanvasOrder(*canvas);
  for (const auto& [g, d] : hits) {
    RaycastResult r;
    r.gameObject = Ref<SceneObject>(g->GetSceneObject());
    r.module = Ref<GraphicRaycaster>(const_cast<GraphicRaycaster*>(this));
    r.sortingOrder = canvas->SortingOrder();
    r.renderOrder = renderOrder;
    r.depth = d;
    r.screenPosition = eventData.position;
    results.push_back(std::move(r));
  }
}

}  // namespace engine
