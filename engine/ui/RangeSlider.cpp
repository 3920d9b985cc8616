/*
 * Turns presses and drags on a track into a low and a high value and lays out the fill and handles
 * to match. A press picks the active handle and records where it was gripped; drags then convert
 * the pointer position to a fraction, to a value, and pass it to Set. Set is the one place where
 * values are clamped, ordered, stored and announced. The active handle and grip offset carry over
 * from the press to the drags that follow it.
 */
#include "engine/ui/RangeSlider.h"

#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RangeSlider::SetLimits(float minValue, float maxValue) {
  if (std::isnan(minValue) || std::isnan(maxValue)) return;
  if (minValue > maxValue) std::swap(minValue, maxValue);
  fields.minValue = minValue;
  fields.maxValue = maxValue;
  Set(fields.lowValue, fields.highValue, Handle::None, true);
  // Needed even when Set finds the values unchanged, since the fractions still move: 0.2 to 0.8
  // within 0 to 1 becomes 0.1 to 0.4 within 0 to 2.
  UpdateVisuals();
}

void RangeSlider::WholeNumbers(bool value) {
  fields.wholeNumbers = value;
  Set(fields.lowValue, fields.highValue, Handle::None, true);
}

void RangeSlider::Direction(SliderDirection direction) {
  // The rects are converted while the field still holds the old direction, because SpanAcross
  // takes both the old and the new one.
  for (RectTransform* r : {fields.fillRect.Get(), fields.lowHandleRect.Get(), fields.highHandleRect.Get()})
    SliderTrack::SpanAcross(r, fields.direction, direction);
  fields.direction = direction;
  UpdateVisuals();
}

void RangeSlider::FillRect(RectTransform* rect) {
  fields.fillRect = rect;
  UpdateVisuals();
}

void RangeSlider::LowHandleRect(RectTransform* rect) {
  fields.lowHandleRect = rect;
  UpdateVisuals();
}

void RangeSlider::HighHandleRect(RectTransform* rect) {
  fields.highHandleRect = rect;
  UpdateVisuals();
}

float RangeSlider::ClampValue(float value) const {
  float v = Mathf::Clamp(value, fields.minValue, fields.maxValue);
  return fields.wholeNumbers ? std::round(v) : v;
}

float RangeSlider::ToFraction(float value) const {
  // Equal limits leave no range to divide by, so both handles sit at the start.
  return fields.minValue == fields.maxValue ? 0 : Mathf::InverseLerp(fields.minValue, fields.maxValue, value);
}

float RangeSlider::FromFraction(float fraction) const {
  return Mathf::Lerp(fields.minValue, fields.maxValue, fraction);
}

void RangeSlider::Set(float low, float high, Handle moved, bool notify) {
  // A NaN request keeps that value where it is.
  if (std::isnan(low)) low = fields.lowValue;
  if (std::isnan(high)) high = fields.highValue;
  low = ClampValue(low);
  high = ClampValue(high);
  if (low > high) {
    // The handle that moved stops at the other one; values given together are put in order.
    if (moved == Handle::Low)
      low = high;
    else if (moved == Handle::High)
      high = low;
    else
      std::swap(low, high);
  }
  // Compared after clamping and rounding, so a drag that stays on the same whole number raises no
  // event.
  if (low == fields.lowValue && high == fields.highValue) return;
  fields.lowValue = low;
  fields.highValue = high;
  // Drawn before the event, so listeners find the handles already in place.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(low, high);
}

// The parent of the first assigned part that has a rect parent serves as the track; without one,
// the slider's own rect does.
RectTransform* RangeSlider::TrackRect() const {
  for (RectTransform* r : {fields.lowHandleRect.Get(), fields.highHandleRect.Get(), fields.fillRect.Get()})
    if (r)
      if (auto* parent = dynamic_cast<RectTransform*>(r->Parent())) return parent;
  return GetRectTransform();
}

// Overwrites gripOffset_ on a hit and leaves it untouched on a miss, which is why OnPointerDown
// saves the low handle's offset between its two calls.
bool RangeSlider::GripHandle(RectTransform* handle, const PointerEventData& eventData) {
  Vector2 local;
  if (!handle || !handle->ContainsScreenPoint(eventData.position) ||
      !SliderTrack::LocalFromCentre(*handle, eventData.position, local))
    return false;
  gripOffset_ = SliderTrack::Along(local, SliderTrack::Axis(fields.direction));
  return true;
}

void RangeSlider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  // Cleared before the interactable check, so a refused press cannot leave an earlier handle
  // active for OnDrag.
  active_ = Handle::None;
  if (!IsInteractable()) return;
  gripOffset_ = 0;
  // Where the handles overlap, the one whose centre is nearer the press takes it.
  bool onLow = GripHandle(fields.lowHandleRect.Get(), eventData);
  float lowOffset = gripOffset_;
  bool onHigh = GripHandle(fields.highHandleRect.Get(), eventData);
  // With offsets of -3 on the low handle and 8 on the high one, low wins and its -3 is restored
  // below. Equal distances go to the high handle.
  if (onLow && onHigh && std::fabs(lowOffset) < std::fabs(gripOffset_)) onHigh = false;
  if (onLow && onHigh) onLow = false;
  if (onLow) gripOffset_ = lowOffset;
  // Handles at the same value can each move only one way, so the choice waits for OnDrag, even if
  // just one was hit.
  if ((onLow || onHigh) && fields.lowValue == fields.highValue) {
    active_ = Handle::Undecided;
  } else if (onLow) {
    active_ = Handle::Low;
  } else if (onHigh) {
    active_ = Handle::High;
  } else {
    RectTransform* track = TrackRect();
    float fraction = 0;
    if (!track || !SliderTrack::FractionAt(*track, eventData.position, fields.direction, 0, fraction)) return;
    // With values 0.2 and 0.6, a press at 0.35 is 0.15 from low and 0.25 from high, so the low
    // handle jumps there.
    float value = FromFraction(fraction);
    float toLow = std::fabs(value - fields.lowValue);
    float toHigh = std::fabs(value - fields.highValue);
    // Between equal distances (the handles on each other) the side of the tap decides.
    active_ = toLow < toHigh || (toLow == toHigh && value < fields.lowValue) ? Handle::Low : Handle::High;
    MoveActiveHandle(eventData);
  }
}

void RangeSlider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void RangeSlider::OnDrag(PointerEventData& eventData) {
  if (!IsInteractable() || active_ == Handle::None) return;
  if (active_ == Handle::Undecided) {
    RectTransform* track = TrackRect();
    float fraction = 0;
    if (!track || !SliderTrack::FractionAt(*track, eventData.position, fields.direction, gripOffset_, fraction)) return;
    float value = FromFraction(fraction);
    // No movement along the track yet, so the choice stays open for the next drag event.
    if (value == fields.lowValue) return;
    // The unrounded value decides, and the choice then holds until the next press.
    active_ = value < fields.lowValue ? Handle::Low : Handle::High;
  }
  MoveActiveHandle(eventData);
}

// Passes the other handle's stored value along unchanged, so Set stops the active handle there
// instead of pushing the other one.
void RangeSlider::MoveActiveHandle(const PointerEventData& eventData) {
  RectTransform* track = TrackRect();
  float fraction = 0;
  if (!track || !SliderTrack::FractionAt(*track, eventData.position, fields.direction, gripOffset_, fraction)) return;
  float value = FromFraction(fraction);
  if (active_ == Handle::Low)
    Set(value, fields.highValue, Handle::Low, true);
  else if (active_ == Handle::High)
    Set(fields.lowValue, value, Handle::High, true);
}

void RangeSlider::UpdateVisuals() {
  float lo = NormalizedLowValue();
  float hi = NormalizedHighValue();
  if (RectTransform* fill = fields.fillRect.Get()) SliderTrack::Span(*fill, fields.direction, lo, hi);
  // A handle gets a span of zero length, with both ends at its own fraction.
  if (RectTransform* h = fields.lowHandleRect.Get()) SliderTrack::Span(*h, fields.direction, lo, lo);
  if (RectTransform* h = fields.highHandleRect.Get()) SliderTrack::Span(*h, fields.direction, hi, hi);
}

void RangeSlider::OnEnable() {
  Selectable::OnEnable();
  // Brings stored values into the limits without raising onValueChanged. The call after it is
  // still needed, because Set skips the visuals when nothing changed.
  Set(fields.lowValue, fields.highValue, Handle::None, false);
  UpdateVisuals();
}

// The source must be a RangeSlider, as the cast is unchecked. The grip state of a press in
// progress is not copied.
void RangeSlider::CopyEditorFields(const Component& source) {
  Selectable::CopyEditorFields(source);
  const auto& other = static_cast<const RangeSlider&>(source);
  fields = other.fields;
  onValueChanged = other.onValueChanged;
}

}  // namespace engine
