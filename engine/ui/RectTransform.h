#pragma once

#include <array>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/SceneObject.h"  // before Transform.h, which it completes
#include "engine/scene/Transform.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectPlacement.h"

namespace engine {

// The transform of a UI element: a rectangle placed relative to its parent's rectangle.
//
// The anchors are fractions of the parent rectangle (min, max); where they coincide the element has
// the fixed size `SizeDelta`, where they differ it stretches with the parent and `SizeDelta` is what
// it adds to the anchored span. The pivot is the fraction of the element's own rectangle that the
// position refers to; `AnchoredPosition` is the pivot's offset from the anchor reference point (the
// point between the anchors that the pivot selects). The local position's x and y follow from these
// values and the parent rectangle; setting the local or world position moves the anchored position.
//
// Layout is computed eagerly: a change to a rect field updates this element at once and, when its
// rectangle changed, every rect below it, so values read back are never stale. Canvases size their
// root rect from the screen in frame phase 7 (or at once through Canvas::ForceUpdateCanvases).
//
// The layout components (ICanvasLayout) of phase 7 run only where something changed: a rect whose
// rectangle or place changed, that gained, lost or reordered children, or whose activity changed,
// marks itself and its parent (whose layout group arranges it) for the next pass, and its
// ancestors as leading there. A canvas with no mark is not walked at all.
class RectTransform : public Transform {
 public:
  Vector2 AnchorMin() const { return rectFields.anchorMin; }
  void AnchorMin(Vector2 value);
  Vector2 AnchorMax() const { return rectFields.anchorMax; }
  void AnchorMax(Vector2 value);
  Vector2 Pivot() const { return rectFields.pivot; }
  // Changing the pivot keeps the anchored position, so the rectangle moves around its new pivot.
  void Pivot(Vector2 value);
  Vector2 AnchoredPosition() const { return rectFields.anchoredPosition; }
  void AnchoredPosition(Vector2 value);
  Vector2 SizeDelta() const { return rectFields.sizeDelta; }
  void SizeDelta(Vector2 value);
  // The lower-left corner relative to the lower-left anchor; setting it keeps the upper-right corner.
  Vector2 OffsetMin() const;
  void OffsetMin(Vector2 value);
  // The upper-right corner relative to the upper-right anchor; setting it keeps the lower-left corner.
  Vector2 OffsetMax() const;
  void OffsetMax(Vector2 value);

  // The computed rectangle in the element's own space (its pivot at the origin).
  Rect GetRect() const { return rect_; }
  // Sets the size along one axis (0 = x, 1 = y) whatever the anchors, keeping the anchors.
  void SetSizeWithCurrentAnchors(int axis, float size);

  // The four corners in world space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetWorldCorners() const;
  // The point where the screen ray through `screenPoint` meets this rectangle's plane, in the
  // rectangle's own space; false when the plane is seen edge-on.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
  // Whether a screen point lies inside the rectangle, shrunk by `padding` (left, bottom, right, top).
  bool ContainsScreenPoint(Vector2 screenPoint, Vector4 padding = {}) const;

  // Recomputes this element and everything below it now.
  void ForceUpdateRectTransforms();
  // Asks the next layout pass to run the layout components of this element and of its parent, for
  // a change the rect cannot see itself (a label's preferred size, a layout setting).
  void MarkLayoutDirty();

  RectTransform* AsRectTransform() override { return this; }
  const RectTransform* AsRectTransform() const override { return this; }

  // The rect's own editor fields are the values a scene builder places an element with.
  using RectFields = RectPlacement;
  // Copies the transform's local values and the rect fields, then lays the copy out.
  void CopyEditorFields(const Component& source) override;

 protected:
  void OnTransformChanged() override;
  void OnParentChanged() override;
  void OnChildrenChanged() override { MarkLayoutDirty(); }
  void OnActiveInHierarchyChanged() override;

  RectFields rectFields;

 private:
  Rect ParentRect() const;
  Vector2 AnchorReference(const Rect& parent) const;
  // Computes the rectangle and local position from the fields; descends when the rectangle changed.
  void Recalculate(bool forceChildren);
  // Has the screen redrawn when the local values or the order of the children differ from what the
  // last note saw: transform setters also run with unchanged values (a root canvas sets its own in
  // every layout pass), and those must leave an idle screen idle.
  void NoteDrawnChange();

  friend class UIRuntime;

  Rect rect_;
  Transform::Fields drawnFields_;
  std::size_t drawnOrder_ = 0;
  Vector2 laidOutLocal_;  // the local x and y that the last layout wrote
  // The layout pass runs this element's layout components (layoutDirty_) and walks into its
  // children (subtreeDirty_: some rect below is marked). A new rect starts marked.
  bool layoutDirty_ = true;
  bool subtreeDirty_ = true;
};

}  // namespace engine
