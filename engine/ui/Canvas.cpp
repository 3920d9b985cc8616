/*
 * Keeps a root canvas's rect transform matched to the screen and registers enabled canvases with
 * UIRuntime. Refresh does the work: it takes the factor from an enabled CanvasScaler if there is
 * one, then writes scale, anchors, pivot, size and position. It does nothing on a canvas below
 * another enabled one.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Log.h"
#include "engine/render/RedrawRequest.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UIRuntime.h"

namespace engine {

void Canvas::SortingOrder(int order) {
  if (order == fields.sortingOrder) return;
  fields.sortingOrder = order;
  RequestRedraw();
}

void Canvas::ScaleFactor(float factor) {
  // Written as a negated test so that a NaN is refused too.
  if (!(factor > 0)) {
    Log::Warning("Canvas \"{}\" refused the scale factor {}; it keeps {}.", Name(), factor, fields.scaleFactor);
    return;
  }
  fields.scaleFactor = factor;
  // With an enabled CanvasScaler on the object, Refresh replaces the factor just stored with the
  // scaler's own.
  if (IsActiveAndEnabled()) Refresh();
}

bool Canvas::IsRootCanvas() const { return RootCanvas() == this; }

Canvas* Canvas::RootCanvas() const {
  // The climb does not stop at the first canvas found, so the highest enabled one wins. Disabled
  // canvases above are passed over, while this canvas is the answer when none is found, even if it
  // is disabled itself.
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (auto* c = t->GetSceneObject().GetComponent<Canvas>(); c && c->IsAlive() && c->Enabled()) root = c;
  return root;
}

void Canvas::Refresh() {
  RectTransform* rt = GetRectTransform();
  if (!rt || !IsRootCanvas()) return;
  if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsActiveAndEnabled())
    fields.scaleFactor =
        scaler->ComputeScaleFactor({static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
  // On a 1920 x 1080 screen a factor of 2 gives a size of 960 x 540 units, which the local scale
  // brings back to 1920 x 1080 pixels.
  float s = fields.scaleFactor;
  Vector2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
  // Each frame's layout pass comes here: only what differs is set, so an unchanged screen, scaler
  // and canvas leave the tree unmarked and the pass has nothing to do.
  if (!(rt->LocalRotation() == Quaternion::Identity())) rt->LocalRotation(Quaternion::Identity());
  if (!(rt->LocalScale() == Vector3{s, s, s})) rt->LocalScale({s, s, s});
  if (!(rt->AnchorMin() == Vector2{0, 0})) rt->AnchorMin({0, 0});
  if (!(rt->AnchorMax() == Vector2{0, 0})) rt->AnchorMax({0, 0});
  if (!(rt->Pivot() == Vector2{0.5f, 0.5f})) rt->Pivot({0.5f, 0.5f});
  if (!(rt->SizeDelta() == screen / s)) rt->SizeDelta(screen / s);
  // A root's parent rect is empty, so the anchored position is the position itself.
  if (!rt->Parent()) {
    if (!(rt->AnchoredPosition() == screen / 2)) rt->AnchoredPosition(screen / 2);
  } else if (Vector3 p = rt->Position(); !(p.x == screen.x / 2 && p.y == screen.y / 2)) {
    // Under a parent the world position is set instead, and its z is kept.
    rt->Position({screen.x / 2, screen.y / 2, p.z});
  }
}

void Canvas::ForceUpdateCanvases() { UIRuntime::Get().LayoutPass(true); }

void Canvas::OnEnable() {
  RequestRedraw();
  UIRuntime::Get().AddCanvas(*this);
  Refresh();
}

void Canvas::OnDisable() {
  RequestRedraw();
  UIRuntime::Get().RemoveCanvas(*this);
}

}  // namespace engine
