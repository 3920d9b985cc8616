/*
 * Keeps a value and a handle size, both from 0 to 1, and lays the handle out from them. Taps and
 * drags are turned into fractions of the handle's parent rect and go through Value() to Set, which
 * snaps, stores, redraws and then notifies. Without a handle the value still works, but pointer
 * input does not change it.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Scrollbar::Size(float size) {
  float s = std::isnan(size) ? fields.size : Mathf::Clamp01(size);
  if (s == fields.size) return;
  fields.size = s;
  UpdateVisuals();
}

void Scrollbar::NumberOfSteps(int steps) {
  fields.numberOfSteps = steps < 0 ? 0 : steps;
  // Snaps the present value to the new steps, which can raise onValueChanged: 0.4 with 3 steps
  // becomes 0.5.
  Set(fields.value, true);
  UpdateVisuals();
}

void Scrollbar::Direction(SliderDirection direction) {
  // Needs the old direction as well as the new one, so it runs before the field is overwritten.
  SliderTrack::SpanAcross(fields.handleRect.Get(), fields.direction, direction);
  fields.direction = direction;
  UpdateVisuals();
}

void Scrollbar::HandleRect(RectTransform* rect) {
  fields.handleRect = rect;
  UpdateVisuals();
}

float Scrollbar::Snap(float value) const {
  float v = Mathf::Clamp01(value);
  if (fields.numberOfSteps > 1) {
    // N places have N - 1 gaps: with 5 steps, 0.6 * 4 rounds to 2 and gives 0.5.
    float steps = static_cast<float>(fields.numberOfSteps - 1);
    v = std::round(v * steps) / steps;
  }
  return v;
}

void Scrollbar::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  float v = Snap(value);
  // Compared after snapping, so dragging within one step raises nothing.
  if (v == fields.value) return;
  fields.value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(v);
}

RectTransform* Scrollbar::ContainerRect() const {
  if (RectTransform* h = fields.handleRect.Get()) return dynamic_cast<RectTransform*>(h->Parent());
  return nullptr;
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
  Selectable::OnPointerDown(eventData);
  if (!IsInteractable()) return;
  RectTransform* handle = fields.handleRect.Get();
  RectTransform* container = ContainerRect();
  if (!handle || !container || handle->ContainsScreenPoint(eventData.position)) return;
  // A tap on the bar pages one handle length towards the tap.
  float fraction = 0;
  if (!SliderTrack::FractionAt(*container, eventData.position, fields.direction, 0, fraction)) return;
  // The handle covers start to start + size. At value 0.5 and size 0.2 that is 0.4 to 0.6, so a
  // tap at 0.9 raises the value to 0.7.
  float start = fields.value * (1 - fields.size);
  // A handle of zero length would give a step that moves nothing.
  float step = fields.size > 0 ? fields.size : 0.1f;
  if (fraction < start)
    Value(fields.value - step);
  else if (fraction > start + fields.size)
    Value(fields.value + step);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
  dragging_ = false;
  if (!IsInteractable()) return;
  RectTransform* handle = fields.handleRect.Get();
  if (!handle || !ContainerRect()) return;
  // Only a drag that began on the handle moves it; one that began on the bar has paged already.
  gripOffset_ = 0;
  Vector2 local;
  // Tests the press position, since the pointer may have left the handle by the time the drag
  // begins.
  if (handle->ContainsScreenPoint(eventData.pressPosition) &&
      SliderTrack::LocalFromCentre(*handle, eventData.pressPosition, local)) {
    gripOffset_ = SliderTrack::Along(local, SliderTrack::Axis(fields.direction));
    dragging_ = true;
  }
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
  if (dragging_ && IsInteractable()) UpdateDrag(eventData);
}

void Scrollbar::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* container = ContainerRect();
  if (!container) return;
  int axis = SliderTrack::Axis(fields.direction);
  Vector2 local;
  if (!container->ScreenPointToLocalPoint(eventData.position, local)) return;
  Rect r = container->GetRect();
  float length = axis == 0 ? r.width : r.height;
  float remaining = length * (1 - fields.size);
  // A handle that fills the bar has no room to travel, and the divisions below need some.
  if (!(remaining > 0)) return;
  // Where the handle's minimum end goes, from the bar's minimum end.
  float centre = SliderTrack::Along(local, axis) - gripOffset_ - (axis == 0 ? r.x : r.y);
  // For a bar of 200 and size 0.2, the handle is 40 long and travels 160; a centre at 60 gives 40
  // / 160 = 0.25, or 0.75 when reversed.
  float corner = centre - length * fields.size / 2;
  float fraction = corner / remaining;
  if (SliderTrack::Reversed(fields.direction)) fraction = (length - centre - length * fields.size / 2) / remaining;
  Value(Mathf::Clamp01(fraction));
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = fields.handleRect.Get();
  if (!handle) return;
  // Scaling by the free part keeps the handle inside the bar: value 1 at size 0.2 spans 0.8 to 1.
  float start = fields.value * (1 - fields.size);
  SliderTrack::Span(*handle, fields.direction, start, start + fields.size);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Scrollbar::CopyEditorFields(const Component& source) {
  Selectable::CopyEditorFields(source);
  const auto& other = static_cast<const Scrollbar&>(source);
  // Copied without a redraw; OnEnable places the handle.
  fields = other.fields;
  onValueChanged = other.onValueChanged;
}

}  // namespace engine
