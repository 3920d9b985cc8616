#pragma once

#include "engine/math/Vector2.h"

namespace engine {

class RectTransform;

// The way a slider or scroll bar grows: the end where its value is at its minimum comes first.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// The geometry that sliders, range sliders and scroll bars share: fractions along a track rect and
// handle and fill rects anchored at such fractions.
class SliderTrack {
 public:
  // 0 for the horizontal directions, 1 for the vertical ones.
  static int Axis(SliderDirection direction);
  // Whether the value grows towards the left or the bottom.
  static bool Reversed(SliderDirection direction);
  // The component of `v` along an axis.
  static float Along(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }

  // The fraction (0 at the minimum end, clamped to [0, 1]) of the track where a screen point lies,
  // minus `offset` track units along the axis; false when the point cannot be mapped onto the
  // track's plane or the track has no length.
  static bool FractionAt(const RectTransform& track, Vector2 screenPoint, SliderDirection direction, float offset,
                         float& fraction);
  // The point under the screen point in the rect's own space, relative to its centre; false when
  // the point cannot be mapped.
  static bool LocalFromCentre(const RectTransform& rect, Vector2 screenPoint, Vector2& local);

  // Anchors `rect` along the direction's axis to span the fractions [from, to] of its parent
  // (measured from the minimum end), keeping the other axis; a rect already there is left alone.
  static void Span(RectTransform& rect, SliderDirection direction, float from, float to);
  // After a change of direction to another axis: the rect spans its parent along the old axis, as
  // handles and fills span the track across it.
  static void SpanAcross(RectTransform* rect, SliderDirection oldDirection, SliderDirection newDirection);
};

}  // namespace engine
