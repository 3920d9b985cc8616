/*
 * Converts between screen points, fractions of a track and anchors, holding no state of its own.
 * FractionAt serves input and Span serves display, and both mirror reversed directions in the same
 * way, so a rect lands where the pointer picked it.
 */
#include "engine/ui/SliderTrack.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

int SliderTrack::Axis(SliderDirection direction) {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool SliderTrack::Reversed(SliderDirection direction) {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

bool SliderTrack::FractionAt(const RectTransform& track, Vector2 screenPoint, SliderDirection direction, float offset,
                             float& fraction) {
  Vector2 local;
  if (!track.ScreenPointToLocalPoint(screenPoint, local)) return false;
  int axis = Axis(direction);
  Rect r = track.GetRect();
  float length = axis == 0 ? r.width : r.height;
  // Written as a negation so that a NaN length is refused too.
  if (!(length > 0)) return false;
  float start = axis == 0 ? r.x : r.y;
  // The offset is taken off before mirroring, as it is measured along the unmirrored axis. With a
  // start of -100, a length of 200, a point at 55 and an offset of 5, f is 0.75; a reversed
  // direction gives 0.25.
  float f = Mathf::Clamp01((Along(local, axis) - offset - start) / length);
  fraction = Reversed(direction) ? 1 - f : f;
  return true;
}

bool SliderTrack::LocalFromCentre(const RectTransform& rect, Vector2 screenPoint, Vector2& local) {
  if (!rect.ScreenPointToLocalPoint(screenPoint, local)) return false;
  local = local - rect.GetRect().Center();
  return true;
}

void SliderTrack::Span(RectTransform& rect, SliderDirection direction, float from, float to) {
  int axis = Axis(direction);
  if (Reversed(direction)) {
    // Mirroring also swaps the ends, so the lower anchor stays the lower one: 0 to 0.3 becomes 0.7
    // to 1.
    float f = 1 - to;
    to = 1 - from;
    from = f;
  }
  Vector2 min = rect.AnchorMin();
  Vector2 max = rect.AnchorMax();
  (axis == 0 ? min.x : min.y) = from;
  (axis == 0 ? max.x : max.y) = to;
  if (!(min == rect.AnchorMin())) rect.AnchorMin(min);
  if (!(max == rect.AnchorMax())) rect.AnchorMax(max);
}

void SliderTrack::SpanAcross(RectTransform* rect, SliderDirection oldDirection, SliderDirection newDirection) {
  if (!rect || Axis(oldDirection) == Axis(newDirection)) return;
  // The old axis still holds the value's anchors, such as 0.3 to 0.3 for a handle, and without
  // this reset the rect would keep that extent across the new track.
  Span(*rect,
       oldDirection == SliderDirection::LeftToRight || oldDirection == SliderDirection::BottomToTop
           ? oldDirection
           : (Axis(oldDirection) == 0 ? SliderDirection::LeftToRight : SliderDirection::BottomToTop),
       0, 1);
}

}  // namespace engine
