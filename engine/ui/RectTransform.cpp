/*
 * Turns anchors, pivot, anchored position and size into a rectangle and a local position. The
 * field setters store a value and call Recalculate, which reads the parent's finished rectangle,
 * writes rect_ and the local x and y, and descends when the rectangle changed. Changes from the
 * transform side run the other way: OnTransformChanged and OnParentChanged derive the anchored
 * position from the local one. laidOutLocal_ joins the two directions by holding the local
 * position on which both last agreed.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ui/LayoutDirty.h"

#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/RedrawRequest.h"

namespace engine {

void RectTransform::AnchorMin(Vector2 value) {
  rectFields.anchorMin = value;
  Recalculate(false);
}

void RectTransform::AnchorMax(Vector2 value) {
  rectFields.anchorMax = value;
  Recalculate(false);
}

void RectTransform::Pivot(Vector2 value) {
  rectFields.pivot = value;
  Recalculate(false);
}

void RectTransform::AnchoredPosition(Vector2 value) {
  rectFields.anchoredPosition = value;
  Recalculate(false);
}

void RectTransform::SizeDelta(Vector2 value) {
  rectFields.sizeDelta = value;
  Recalculate(false);
}

Vector2 RectTransform::OffsetMin() const {
  return rectFields.anchoredPosition - Vector2::Scale(rectFields.sizeDelta, rectFields.pivot);
}

void RectTransform::OffsetMin(Vector2 value) {
  // With size 100, pivot 0.5 and position 0, the lower offset is -50. Setting -30 gives an offset
  // of 20, size 80 and position 10, so the upper offset stays at 10 + 40 = 50.
  Vector2 offset = value - OffsetMin();
  rectFields.sizeDelta -= offset;
  rectFields.anchoredPosition += Vector2::Scale(offset, Vector2::One() - rectFields.pivot);
  Recalculate(false);
}

Vector2 RectTransform::OffsetMax() const {
  return rectFields.anchoredPosition + Vector2::Scale(rectFields.sizeDelta, Vector2::One() - rectFields.pivot);
}

void RectTransform::OffsetMax(Vector2 value) {
  Vector2 offset = value - OffsetMax();
  rectFields.sizeDelta += offset;
  rectFields.anchoredPosition += Vector2::Scale(offset, rectFields.pivot);
  Recalculate(false);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  Rect parent = ParentRect();
  if (axis == 0) {
    // Solves Recalculate's size formula for the delta: parent width 400, anchors 0.25 and 0.75 and
    // a wanted size of 150 give 150 - 200 = -50.
    rectFields.sizeDelta.x = size - parent.width * (rectFields.anchorMax.x - rectFields.anchorMin.x);
  } else {
    rectFields.sizeDelta.y = size - parent.height * (rectFields.anchorMax.y - rectFields.anchorMin.y);
  }
  Recalculate(false);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  Matrix4x4 m = LocalToWorldMatrix();
  const Rect& r = rect_;
  return {m.MultiplyPoint({r.XMin(), r.YMin(), 0}), m.MultiplyPoint({r.XMin(), r.YMax(), 0}),
          m.MultiplyPoint({r.XMax(), r.YMax(), 0}), m.MultiplyPoint({r.XMax(), r.YMin(), 0})};
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const {
  // Screen-space canvases look along +z: intersect that ray with the rectangle's plane.
  Vector3 origin = Position();
  Vector3 normal = Rotation() * Vector3::Forward();
  // An edge-on plane has a normal with almost no z, and the depth below is divided by that z.
  if (std::fabs(normal.z) < 1e-6f) return false;
  // Plane: dot(normal, p - origin) = 0 with p = (sx, sy, z).
  float z = origin.z - (normal.x * (screenPoint.x - origin.x) + normal.y * (screenPoint.y - origin.y)) / normal.z;
  Vector3 p = InverseTransformPoint({screenPoint.x, screenPoint.y, z});
  local = {p.x, p.y};
  // A NaN or infinite result counts as a miss, although `local` has been written by then.
  return std::isfinite(p.x) && std::isfinite(p.y);
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, Vector4 padding) const {
  Vector2 local;
  if (!ScreenPointToLocalPoint(screenPoint, local)) return false;
  // Left and bottom padding move the corner and shrink the size; right and top only shrink it. A
  // rect from -50 to 50 with left 10 and right 20 becomes x -40, width 70, ending at 30.
  Rect r(rect_.x + padding.x, rect_.y + padding.y, rect_.width - padding.x - padding.z,
         rect_.height - padding.y - padding.w);
  return r.width >= 0 && r.height >= 0 && r.Contains(local);
}

void RectTransform::ForceUpdateRectTransforms() { Recalculate(true); }

void RectTransform::MarkLayoutDirty() {
  layoutDirty_ = true;
  Transform* parent = Parent();
  if (RectTransform* p = parent ? parent->AsRectTransform() : nullptr) p->layoutDirty_ = true;
  // Ancestors lead the pass down to the marks; one already leading has its own ancestors leading.
  for (Transform* t = parent; t; t = t->Parent()) {
    RectTransform* r = t->AsRectTransform();
    // A plain transform between two rects carries no marks, so the walk skips it and keeps
    // climbing.
    if (!r) continue;
    if (r->subtreeDirty_) break;
    r->subtreeDirty_ = true;
  }
}

void MarkLayoutDirty(const Component& component) {
  if (RectTransform* rt = component.GetTransform().AsRectTransform()) rt->MarkLayoutDirty();
}

void RectTransform::OnActiveInHierarchyChanged() {
  // Components below that come back to life must be laid out, and the parent's arrangement changes.
  MarkLayoutDirty();
  // Marks are set directly here, because calling MarkLayoutDirty on each descendant would climb
  // the ancestors again every time.
  std::vector<Transform*> stack(Children().begin(), Children().end());
  if (!stack.empty()) subtreeDirty_ = true;
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (RectTransform* r = t->AsRectTransform()) {
      r->layoutDirty_ = true;
      if (!r->Children().empty()) r->subtreeDirty_ = true;
    }
    stack.insert(stack.end(), t->Children().begin(), t->Children().end());
  }
}

void RectTransform::CopyEditorFields(const Component& source) {
  const auto& other = static_cast<const RectTransform&>(source);
  fields = other.fields;
  rectFields = other.rectFields;
  // The copied local x and y are replaced by values computed against this element's own parent; z,
  // rotation and scale stay as copied.
  Recalculate(true);
}

void RectTransform::OnTransformChanged() {
  MarkLayoutDirty();
  // A new local position (set directly, or through the world position) moves the anchored
  // position by the same amount; rotation, scale and sibling changes leave it alone.
  Vector2 local{fields.localPosition.x, fields.localPosition.y};
  // Recalculate writes both values together, so a difference means the position was set from
  // outside. Laid out at 10 and then set to 25, the anchored position gains 15.
  if (local != laidOutLocal_) {
    rectFields.anchoredPosition += local - laidOutLocal_;
    laidOutLocal_ = local;
  }
  NoteDrawnChange();
}

void RectTransform::NoteDrawnChange() {
  std::size_t order = Children().size();
  // Multiplying before each addition makes the value depend on the order of the children as well
  // as on which they are.
  for (const Transform* child : Children()) order = order * 31 + std::hash<const void*>{}(child);
  const Fields& f = fields;
  if (f.localPosition == drawnFields_.localPosition && f.localRotation == drawnFields_.localRotation &&
      f.localScale == drawnFields_.localScale && order == drawnOrder_)
    return;
  drawnFields_ = f;
  drawnOrder_ = order;
  RequestRedraw();
}

void RectTransform::OnParentChanged() {
  if (ParentChangeKeptWorld()) {
    // The base class kept the world position: the anchored position follows from it.
    Vector2 local{fields.localPosition.x, fields.localPosition.y};
    // Inverts Recalculate's sum of reference and anchored position, so the layout below reproduces
    // the kept position. Otherwise the anchored position stays and the local one follows the new
    // parent.
    rectFields.anchoredPosition = local - AnchorReference(ParentRect());
  }
  RequestRedraw();
  Recalculate(true);
}

Rect RectTransform::ParentRect() const {
  const Transform* parent = Parent();
  const RectTransform* rect = parent ? parent->AsRectTransform() : nullptr;
  // Under no rect parent the anchors span nothing: the size is sizeDelta alone and the reference
  // point is the origin.
  return rect ? rect->rect_ : Rect{};
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  const RectFields& f = rectFields;
  // For a parent from -200 to 200 with anchors 0.25 and 0.75, pivot 0 selects -100, pivot 0.5
  // selects 0 and pivot 1 selects 100.
  return {parent.x + parent.width * (f.anchorMin.x + (f.anchorMax.x - f.anchorMin.x) * f.pivot.x),
          parent.y + parent.height * (f.anchorMin.y + (f.anchorMax.y - f.anchorMin.y) * f.pivot.y)};
}

void RectTransform::Recalculate(bool forceChildren) {
  const RectFields& f = rectFields;
  Rect parent = ParentRect();
  Vector2 size{(f.anchorMax.x - f.anchorMin.x) * parent.width + f.sizeDelta.x,
               (f.anchorMax.y - f.anchorMin.y) * parent.height + f.sizeDelta.y};
  // Puts the pivot at the local origin: width 100 with pivot 0.25 runs from -25 to 75.
  Rect rect(-f.pivot.x * size.x, -f.pivot.y * size.y, size.x, size.y);
  bool changed = !(rect == rect_);
  rect_ = rect;
  Vector2 local = AnchorReference(parent) + f.anchoredPosition;
  // The fields are compared as well, since CopyEditorFields replaces them without touching
  // laidOutLocal_.
  const bool moved =
      !(local == laidOutLocal_) || fields.localPosition.x != local.x || fields.localPosition.y != local.y;
  fields.localPosition.x = local.x;
  fields.localPosition.y = local.y;
  laidOutLocal_ = local;
  if (changed || moved) MarkLayoutDirty();
  if (changed) RequestRedraw();
  NoteDrawnChange();
  // A pure move stops here, because child positions are relative to this rectangle and move along
  // with it.
  if (!changed && !forceChildren) return;
  // Children are placed relative to this rectangle, so they follow it.
  for (Transform* child : Children())
    if (RectTransform* rt = child->AsRectTransform()) rt->Recalculate(forceChildren);
}

}  // namespace engine
