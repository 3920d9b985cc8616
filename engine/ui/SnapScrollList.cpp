/*
 * Makes a ScrollRect come to rest with one item in the centre of its view and reports which item
 * that is. During a drag OnLateUpdate measures the content's speed and follows the nearest item;
 * OnEndDrag uses that speed to choose a target and hands it to ScrollTo. ScrollTo sets up a timed
 * move that OnLateUpdate carries out, or places the content at once. Targets are content positions
 * along a single axis, computed by CentringPosition.
 */
#include "engine/ui/SnapScrollList.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace engine {

namespace {

float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

RectTransform* ViewOf(ScrollRect& scroll) {
  if (RectTransform* v = scroll.Viewport()) return v;
  return scroll.GetRectTransform();
}

}  // namespace

void SnapScrollList::OnCreate() {
  scroll_ = GetComponent<ScrollRect>();
  if (!scroll_) Log::Error("SnapScrollList \"{}\" needs a ScrollRect on its object; it stays still.", Name());
}

// Inactive children are left out, so an index counts active items only and can shift when a child
// is switched on or off.
std::vector<RectTransform*> SnapScrollList::Items() const {
  ScrollRect* scroll = scroll_.Get();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content) return {};
  std::vector<RectTransform*> out;
  for (Transform* t : content->Children())
    if (auto* rt = dynamic_cast<RectTransform*>(t); rt && rt->GetSceneObject().ActiveInHierarchy()) out.push_back(rt);
  return out;
}

int SnapScrollList::Axis() const {
  ScrollRect* scroll = scroll_.Get();
  // A view that scrolls both ways is treated as horizontal.
  return scroll && !scroll->Horizontal() ? 1 : 0;
}

SceneObject* SnapScrollList::CurrentObject() const {
  std::vector<RectTransform*> items = Items();
  if (current_ < 0 || current_ >= static_cast<int>(items.size())) return nullptr;
  return &items[static_cast<size_t>(current_)]->GetSceneObject();
}

// Finds where the content must be for the item to sit in the centre, by adding the item's present
// distance from the view's centre to the content's position. With the content at -50, the view's
// centre at 0 and the item at 120, the result is -170. It depends on the current layout, so it has
// to be computed again after items move.
bool SnapScrollList::CentringPosition(int index, float& position) const {
  ScrollRect* scroll = scroll_.Get();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  std::vector<RectTransform*> items = Items();
  if (!content || index < 0 || index >= static_cast<int>(items.size())) return false;
  RectTransform* view = ViewOf(*scroll);
  if (!view) return false;
  RectTransform& item = *items[static_cast<size_t>(index)];
  int axis = Axis();
  Vector3 world = item.TransformPoint(Vector3{item.GetRect().Center().x, item.GetRect().Center().y, 0});
  Vector3 inView = view->InverseTransformPoint(world);
  float centre = Along(view->GetRect().Center(), axis);
  float itemCentre = axis == 0 ? inView.x : inView.y;
  position = Along(content->AnchoredPosition(), axis) + (centre - itemCentre);
  return std::isfinite(position);
}

// Finds the item whose centring position is closest to where the content would be after moving by
// shift. Items without a usable position are passed over, a tie goes to the lower index, and 0 is
// returned when nothing qualifies.
int SnapScrollList::NearestIndex(float shift) const {
  ScrollRect* scroll = scroll_.Get();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  int count = ItemCount();
  if (!content || count == 0) return 0;
  float now = Along(content->AnchoredPosition(), Axis()) + shift;
  int best = 0;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (int i = 0; i < count; ++i) {
    float p = 0;
    if (!CentringPosition(i, p)) continue;
    float d = std::fabs(p - now);
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

void SnapScrollList::SetCurrent(int index) {
  if (index == current_) return;
  // Stored before the event, because CurrentObject reads it and listeners may too.
  current_ = index;
  onSelectionChanged.Invoke(CurrentObject());
}

void SnapScrollList::SetContentAlongAxis(float position) {
  ScrollRect* scroll = scroll_.Get();
  RectTransform* content = scroll ? scroll->Content() : nullptr;
  if (!content || !std::isfinite(position)) return;
  Vector2 p = content->AnchoredPosition();
  (Axis() == 0 ? p.x : p.y) = position;
  if (!(p == content->AnchoredPosition())) content->AnchoredPosition(p);
}

void SnapScrollList::ScrollTo(int index, bool immediate) {
  int count = ItemCount();
  if (count == 0) return;
  // Callers may pass an index past either end, as OnScroll does at the first and last items.
  index = Mathf::Clamp(index, 0, count - 1);
  float target = 0;
  if (!CentringPosition(index, target)) return;
  // Ends the view's own glide, which would otherwise keep moving the content away from the target.
  if (ScrollRect* scroll = scroll_.Get()) scroll->StopMovement();
  // The selection is reported when the move starts, not when the item arrives.
  SetCurrent(index);
  if (immediate || !(fields.snapDuration > 0)) {
    settling_ = false;
    SetContentAlongAxis(target);
    // The layout of this frame may still move the items: centre again on the next frame.
    recentre_ = true;
    return;
  }
  RectTransform* content = scroll_ ? scroll_.Get()->Content() : nullptr;
  if (!content) return;
  from_ = Along(content->AnchoredPosition(), Axis());
  to_ = target;
  elapsed_ = 0;
  settling_ = true;
}

void SnapScrollList::OnBeginDrag(PointerEventData&) {
  settling_ = false;
  recentre_ = false;
  // The current item changes during the drag, so the one it began on is kept for OnEndDrag.
  dragStartIndex_ = current_;
  dragVelocity_ = 0;
  ScrollRect* scroll = scroll_.Get();
  // The first speed sample is measured from here, so movement before the drag does not count.
  if (scroll && scroll->Content()) previousPosition_ = Along(scroll->Content()->AnchoredPosition(), Axis());
}

void SnapScrollList::OnEndDrag(PointerEventData&) {
  ScrollRect* scroll = scroll_.Get();
  if (!scroll || ItemCount() == 0) return;
  // The list's own measure of the finger's speed: the view's is zero when it does not glide.
  float velocity = dragVelocity_;
  float rate = scroll->DecelerationRate();
  // How far the glide would carry the content: the integral of v * rate^t.
  float glide = scroll->Inertia() && rate > 0 && rate < 1 ? velocity / -std::log(rate) : 0;
  int target = NearestIndex(glide);
  int count = ItemCount();
  int start = Mathf::Clamp(dragStartIndex_, 0, count - 1);
  if (std::fabs(velocity) > fields.flingSpeed && target == start) {
    // A fling always leaves the item it began on, for the neighbour the movement brings to the centre.
    float here = 0;
    CentringPosition(start, here);
    for (int step : {-1, 1}) {
      int i = start + step;
      float there = 0;
      // The product is positive when the neighbour's centring position lies the way the content
      // moves. From -300 with a speed of -800, a neighbour at -600 gives -300 * -800 and is taken.
      // At the end of the list there may be none, and the target stays.
      if (i >= 0 && i < count && CentringPosition(i, there) && (there - here) * velocity > 0) target = i;
    }
  }
  ScrollTo(target, false);
}

void SnapScrollList::OnScroll(PointerEventData& eventData) {
  // A horizontal list also accepts the vertical delta, so an ordinary wheel can move it.
  float delta = Axis() == 0 ? (eventData.scrollDelta.x != 0 ? eventData.scrollDelta.x : eventData.scrollDelta.y)
                            : eventData.scrollDelta.y;
  if (delta == 0) return;
  ScrollTo(current_ + (delta > 0 ? -1 : 1), false);
}

void SnapScrollList::OnLateUpdate() {
  ScrollRect* scroll = scroll_.Get();
  if (!scroll || !scroll->Content()) return;
  if (scroll->IsDragging()) {
    float position = Along(scroll->Content()->AnchoredPosition(), Axis());
    float dt = Time::UnscaledDeltaTime();
    if (dt > 0)
      dragVelocity_ = Mathf::LerpUnclamped(dragVelocity_, (position - previousPosition_) / dt, Mathf::Clamp01(dt * 10));
    previousPosition_ = position;
    SetCurrent(NearestIndex(0));
    return;
  }
  // Runs once after an immediate ScrollTo, with the position computed anew from the items as they
  // lie now.
  if (recentre_) {
    recentre_ = false;
    float target = 0;
    if (CentringPosition(current_, target)) SetContentAlongAxis(target);
    return;
  }
  if (!settling_) return;
  elapsed_ += Time::UnscaledDeltaTime();
  float t = Mathf::Clamp01(elapsed_ / fields.snapDuration);
  // Eases out: fast at first, gentle at the end, as a finger's release would leave it.
  float eased = 1 - (1 - t) * (1 - t) * (1 - t);
  SetContentAlongAxis(from_ + (to_ - from_) * eased);
  // Repeated on every settling frame so that the view's own movement does not compete with the
  // snap.
  scroll->StopMovement();
  if (t >= 1) settling_ = false;
}

void SnapScrollList::CopyEditorFields(const Component& source) {
  const auto& other = static_cast<const SnapScrollList&>(source);
  fields = other.fields;
  onSelectionChanged = other.onSelectionChanged;
}

}  // namespace engine
