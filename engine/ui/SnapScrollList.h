#pragma once

#include <vector>

#include "engine/events/EditorEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class RectTransform;
class ScrollRect;

// A list that comes to rest with one item centred in its view: the items are the active children of
// the scroll view's content, along the view's one scrolling axis (horizontal when it scrolls that
// way, else vertical), in sibling order. A release settles on the item nearest where the view's glide
// would stop (where the finger left it when the view does not glide); a fling faster than FlingSpeed
// always leaves the item the drag began on, for at least its neighbour in the fling's direction. ScrollTo moves there
// over SnapDuration seconds of unscaled time, or at once. The current index follows the item nearest the centre while
// the list moves and is the target as soon as a settle begins; each change raises onSelectionChanged with the item's
// object. Sits on the object of its ScrollRect, after it, so that it moves the content last in a frame.
class SnapScrollList : public Component, public IBeginDragHandler, public IEndDragHandler, public IScrollHandler {
 public:
  // Editor: raised with the current item's object whenever the current index changes.
  EditorEvent<SceneObject*> onSelectionChanged;

  int CurrentIndex() const { return current_; }
  // The current item's object, or null for an empty list.
  SceneObject* CurrentObject() const;
  int ItemCount() const { return static_cast<int>(Items().size()); }
  // Moves to the item at `index` (clamped to the list), animated or at once; the index is current
  // from this call on.
  void ScrollTo(int index, bool immediate = false);
  // Whether a settle is under way.
  bool IsSettling() const { return settling_; }

  float SnapDuration() const { return fields.snapDuration; }
  void SnapDuration(float seconds) { fields.snapDuration = seconds; }
  float FlingSpeed() const { return fields.flingSpeed; }
  void FlingSpeed(float unitsPerSecond) { fields.flingSpeed = unitsPerSecond; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  // A wheel turn moves one item (up or left shows the item before).
  void OnScroll(PointerEventData& eventData) override;

  struct Fields {
    float snapDuration = 0.25f;
    float flingSpeed = 400;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;

 private:
  std::vector<RectTransform*> Items() const;
  int Axis() const;
  // The content position along the axis that centres item `index`, from the current layout.
  bool CentringPosition(int index, float& position) const;
  // The item whose centre would be nearest the view's centre with the content moved by `shift`.
  int NearestIndex(float shift) const;
  void SetCurrent(int index);
  void SetContentAlongAxis(float position);

  Fields fields;
  Ref<ScrollRect> scroll_;
  int current_ = 0;
  bool settling_ = false;
  float from_ = 0;
  float to_ = 0;
  float elapsed_ = 0;
  bool recentre_ = false;
  int dragStartIndex_ = 0;
  float dragVelocity_ = 0;
  float previousPosition_ = 0;
};

}  // namespace engine
