/*
 * Keeps a number within two limits and shows it through the anchors of a fill and a handle rect.
 * Pointer input becomes a fraction of the track in UpdateDrag, then a value in NormalizedValue,
 * and ends in Set, which stores it, moves the rects and raises the event. The property setters and
 * OnEnable use Set too, so one place decides whether the value changed.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Slider::NormalizedValue() const {
  // An empty range has no length to divide by.
  if (fields.minValue == fields.maxValue) return 0;
  return Mathf::InverseLerp(fields.minValue, fields.maxValue, fields.value);
}

void Slider::NormalizedValue(float fraction) { Set(Mathf::Lerp(fields.minValue, fields.maxValue, fraction), true); }

void Slider::MinValue(float value) {
  if (std::isnan(value)) return;
  fields.minValue = value;
  Set(fields.value, true);
  // Set returns early when the value stays the same, yet its fraction has moved: value 5 in 0 to
  // 10 sits at 0.5, and with a minimum of 4 at about 0.17.
  UpdateVisuals();
}

void Slider::MaxValue(float value) {
  if (std::isnan(value)) return;
  fields.maxValue = value;
  Set(fields.value, true);
  UpdateVisuals();
}

void Slider::WholeNumbers(bool value) {
  fields.wholeNumbers = value;
  Set(fields.value, true);
  UpdateVisuals();
}

void Slider::Direction(SliderDirection direction) {
  // Both calls need the old direction, so they come before it is overwritten; UpdateVisuals then
  // sets the anchors along the new axis.
  SliderTrack::SpanAcross(fields.fillRect.Get(), fields.direction, direction);
  SliderTrack::SpanAcross(fields.handleRect.Get(), fields.direction, direction);
  fields.direction = direction;
  UpdateVisuals();
}

void Slider::FillRect(RectTransform* rect) {
  fields.fillRect = rect;
  UpdateVisuals();
}

void Slider::HandleRect(RectTransform* rect) {
  fields.handleRect = rect;
  UpdateVisuals();
}

float Slider::ClampValue(float value) const {
  // A NaN request keeps the slider where it is.
  if (std::isnan(value)) return fields.value;
  // The limits may be set in either order, so the lower one is found here before clamping.
  float lo = std::fmin(fields.minValue, fields.maxValue);
  float hi = std::fmax(fields.minValue, fields.maxValue);
  float v = Mathf::Clamp(value, lo, hi);
  if (fields.wholeNumbers) v = std::round(v);
  return v;
}

void Slider::Set(float value, bool notify) {
  float v = ClampValue(value);
  if (v == fields.value) return;
  fields.value = v;
  // The rects move before listeners run, so a listener finds them at the new value.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

RectTransform* Slider::TrackRect() const {
  if (RectTransform* h = fields.handleRect.Get())
    if (auto* parent = dynamic_cast<RectTransform*>(h->Parent())) return parent;
  if (RectTransform* f = fields.fillRect.Get())
    if (auto* parent = dynamic_cast<RectTransform*>(f->Parent())) return parent;
  return GetRectTransform();
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  // The base call returns nothing when it refuses a press, so the test is repeated here.
  if (!IsInteractable()) return;
  gripOffset_ = 0;
  RectTransform* handle = fields.handleRect.Get();
  Vector2 local;
  if (handle && handle->ContainsScreenPoint(eventData.position) &&
      SliderTrack::LocalFromCentre(*handle, eventData.position, local)) {
    // Pressing the handle leaves the value alone and only records the grip; later drags subtract
    // it, so the handle does not jump its centre to the finger.
    gripOffset_ = SliderTrack::Along(local, SliderTrack::Axis(fields.direction));
  } else {
    UpdateDrag(eventData);
  }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnDrag(PointerEventData& eventData) {
  if (IsInteractable()) UpdateDrag(eventData);
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* track = TrackRect();
  float fraction = 0;
  if (track && SliderTrack::FractionAt(*track, eventData.position, fields.direction, gripOffset_, fraction))
    NormalizedValue(fraction);
}

void Slider::UpdateVisuals() {
  float n = NormalizedValue();
  if (RectTransform* fill = fields.fillRect.Get()) SliderTrack::Span(*fill, fields.direction, 0, n);
  if (RectTransform* handle = fields.handleRect.Get()) SliderTrack::Span(*handle, fields.direction, n, n);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings a stored value into range without raising the event; the visuals are updated separately
  // because an unchanged value makes Set return early.
  Set(fields.value, false);
  UpdateVisuals();
}

void Slider::CopyEditorFields(const Component& source) {
  Selectable::CopyEditorFields(source);
  const auto& other = static_cast<const Slider&>(source);
  fields = other.fields;
  onValueChanged = other.onValueChanged;
}

}  // namespace engine
