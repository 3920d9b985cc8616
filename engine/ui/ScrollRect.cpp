/*
 * Moves content inside a viewport. Input handlers and scroll bar listeners shift the content's
 * anchored position at once, while OnLateUpdate applies glide, spring and edge limits, then
 * refreshes the bars and raises onValueChanged if something differs from the last snapshot. The
 * steps share viewBounds_ and contentBounds_, both in the viewport's space, so UpdateBounds has to
 * run before CalculateOffset. Drag handlers set no velocity; the late update derives it from how
 * far the content went since the snapshot.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

namespace {

// Returns a reference, so callers can also write the chosen component (0 is x, anything else y).
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float MinOf(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float MaxOf(const Rect& r, int axis) { return axis == 0 ? r.XMax() : r.YMax(); }
float SizeOf(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far content pulled `overStretching` past an edge actually moves: less and less as the pull grows.
float RubberDelta(float overStretching, float viewSize) {
  // Written as a negated test so that a NaN size is caught along with zero and negative ones.
  if (!(viewSize > 0)) return 0;
  // The result approaches viewSize without reaching it: a pull of 100 in a view of 200 gives (1 -
  // 1 / 1.275) * 200, about 43.
  return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(overStretching);
}

}  // namespace

void ScrollRect::DecelerationRate(float rate) {
  // NaN would pass into every later velocity, so it leaves the old rate in place.
  fields.decelerationRate = std::isnan(rate) ? fields.decelerationRate : Mathf::Clamp01(rate);
}

void ScrollRect::HorizontalScrollbar(Scrollbar* bar) {
  // Unwires both bars because WireScrollbars(true) adds listeners to both; skipping this would
  // leave the other bar with two. On a disabled view just the field changes, and OnEnable wires it
  // later.
  WireScrollbars(false);
  fields.horizontalScrollbar = bar;
  hasPrev_ = false;  // the new bar is brought up to date in the next late update
  if (IsActiveAndEnabled()) WireScrollbars(true);
}

void ScrollRect::VerticalScrollbar(Scrollbar* bar) {
  WireScrollbars(false);
  fields.verticalScrollbar = bar;
  hasPrev_ = false;
  if (IsActiveAndEnabled()) WireScrollbars(true);
}

RectTransform* ScrollRect::ViewRect() const {
  if (RectTransform* v = fields.viewport.Get()) return v;
  return GetRectTransform();
}

Rect ScrollRect::ContentRectInView() const {
  RectTransform* content = fields.content.Get();
  RectTransform* view = ViewRect();
  if (!content || !view) return {};
  float inf = std::numeric_limits<float>::infinity();
  Vector2 lo{inf, inf}, hi{-inf, -inf};
  // Taking the extremes of all corners gives an upright box, so rotated or scaled content counts
  // with the area it covers in the viewport.
  for (const Vector3& corner : content->GetWorldCorners()) {
    Vector3 p = view->InverseTransformPoint(corner);
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void ScrollRect::ComputeBounds(Rect& view, Rect& content) const {
  RectTransform* viewRect = ViewRect();
  view = viewRect ? viewRect->GetRect() : Rect{};
  content = ContentRectInView();
  RectTransform* contentRect = fields.content.Get();
  if (!contentRect) return;
  Vector2 pivot = contentRect->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = SizeOf(view, axis) - SizeOf(content, axis);
    if (excess <= 0) continue;
    float& pos = axis == 0 ? content.x : content.y;
    float& size = axis == 0 ? content.width : content.height;
    // Splits the missing size by the pivot. With a view 300 high, content 100 high and pivot 1,
    // the lower edge drops by 200 and the upper edge stays.
    pos -= excess * AxisOf(pivot, axis);
    size += excess;
  }
}

void ScrollRect::UpdateBounds() { ComputeBounds(viewBounds_, contentBounds_); }

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (fields.movementType == ScrollMovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? fields.horizontal : fields.vertical)) continue;
    // Edges as they would be after the move. With a view from 0 to 100 and content from 0 to 300,
    // a delta of 20 opens a gap at the low end and gives -20; a delta of -220 puts the high end at
    // 80 and gives 20. ComputeBounds makes content at least as large as the view, so apart from
    // rounding just one end can have a gap.
    float min = MinOf(contentBounds_, axis) + AxisOf(delta, axis);
    float max = MaxOf(contentBounds_, axis) + AxisOf(delta, axis);
    float minOffset = MinOf(viewBounds_, axis) - min;
    float maxOffset = MaxOf(viewBounds_, axis) - max;
    if (minOffset < -0.001f)
      AxisOf(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      AxisOf(offset, axis) = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  RectTransform* content = fields.content.Get();
  if (!content) return;
  Vector2 current = content->AnchoredPosition();
  // A locked axis keeps its present coordinate, whatever the caller worked out for it.
  if (!fields.horizontal) position.x = current.x;
  if (!fields.vertical) position.y = current.y;
  if (std::isnan(position.x) || std::isnan(position.y) || position == current) return;
  content->AnchoredPosition(position);
  // Callers go on to use the cached bounds, which must match the new position.
  UpdateBounds();
}

float ScrollRect::NormalizedAlong(int axis) const {
  // Read fresh: the bounds cached by the last late update may predate a move or a layout change.
  Rect view, content;
  ComputeBounds(view, content);
  float hidden = SizeOf(content, axis) - SizeOf(view, axis);
  // Nothing is hidden, so the division below is not possible; the answer is one end or the other,
  // depending on which way the content is shifted.
  if (hidden <= 0.001f) return MinOf(view, axis) > MinOf(content, axis) + 0.001f ? 1.0f : 0.0f;
  // With the view starting at 0, content starting at -50 and 200 hidden, this is 0.25. It is not
  // clamped, so content pulled past an edge reads below 0 or above 1.
  return (MinOf(view, axis) - MinOf(content, axis)) / hidden;
}

void ScrollRect::NormalizedPosition(Vector2 position) {
  SetNormalizedPosition(position.x, 0);
  SetNormalizedPosition(position.y, 1);
}

// Inverse of NormalizedAlong: finds where the content's low edge belongs and shifts the content by
// the difference. With 200 hidden and the view starting at 0, a value of 0.25 wants that edge at
// -50. The value is not clamped, and the horizontal and vertical switches are not consulted.
// onValueChanged follows in a late update, not here.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
  RectTransform* content = fields.content.Get();
  if (!content || std::isnan(value)) return;
  UpdateBounds();
  float hidden = SizeOf(contentBounds_, axis) - SizeOf(viewBounds_, axis);
  float wantedMin = MinOf(viewBounds_, axis) - value * hidden;
  Vector2 position = content->AnchoredPosition();
  float moved = AxisOf(position, axis) + wantedMin - MinOf(contentBounds_, axis);
  if (std::fabs(AxisOf(position, axis) - moved) > 0.01f) {
    AxisOf(position, axis) = moved;
    content->AnchoredPosition(position);
    // Ends a running glide, which would otherwise carry the content away from the place just set.
    velocity_ = {};
    UpdateBounds();
  }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* view = ViewRect();
  if (!IsActiveAndEnabled() || !fields.content || !view) return;
  UpdateBounds();
  if (!view->ScreenPointToLocalPoint(eventData.position, pointerStartLocal_)) return;
  // Both start points are kept for the whole drag, since OnDrag works from the total pull and not
  // from steps between events.
  contentStartPosition_ = fields.content->AnchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* view = ViewRect();
  RectTransform* content = fields.content.Get();
  if (!dragging_ || !IsActiveAndEnabled() || !content || !view) return;
  Vector2 local;
  if (!view->ScreenPointToLocalPoint(eventData.position, local)) return;
  UpdateBounds();
  // Starting from the drag's origin keeps the rubber resistance from being applied again to an
  // already shortened pull.
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
  // Puts the content exactly at the edge. Elastic then gives part of the pull back: 100 past the
  // edge in a view of 200 has an offset of -100 and ends about 43 past it.
  position = position + offset;
  if (fields.movementType == ScrollMovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& eventData) {
  RectTransform* content = fields.content.Get();
  // Wheel input during a drag is dropped, as the next OnDrag places the content from the drag's
  // start anyway.
  if (!IsActiveAndEnabled() || !content || dragging_) return;
  UpdateBounds();
  Vector2 delta = eventData.scrollDelta;
  // A wheel turned away shows what is above, so the content moves down.
  delta.y = -delta.y;
  // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can still
  // scroll a vertical list.
  if (fields.vertical && !fields.horizontal) {
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (fields.horizontal && !fields.vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  Vector2 position = content->AnchoredPosition() + delta * fields.scrollSensitivity;
  // Clamped content is held at the edge right away; elastic content may pass it and is brought
  // back by OnLateUpdate.
  if (fields.movementType == ScrollMovementType::Clamped)
    position = position + CalculateOffset(position - content->AnchoredPosition());
  SetContentAnchoredPosition(position);
  scrolling_ = true;
  eventData.Use();
}

void ScrollRect::OnLateUpdate() {
  RectTransform* content = fields.content.Get();
  if (!content) return;
  UpdateBounds();
  float dt = Time::UnscaledDeltaTime();
  Vector2 offset = CalculateOffset({});
  // A zero time step would divide by zero in the velocity estimate below; changed bounds are still
  // reported.
  if (dt > 0) {
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
      Vector2 position = content->AnchoredPosition();
      for (int axis = 0; axis < 2; ++axis) {
        float& v = AxisOf(velocity_, axis);
        if (fields.movementType == ScrollMovementType::Elastic && AxisOf(offset, axis) != 0) {
          // After wheel input the spring is three times slower for this update, 0.3 seconds
          // instead of 0.1 at the default elasticity.
          float smoothTime = fields.elasticity * (scrolling_ ? 3.0f : 1.0f);
          float start = AxisOf(position, axis);
          float target = start + AxisOf(offset, axis);
          AxisOf(position, axis) = Mathf::SmoothDamp(start, target, v, smoothTime, dt);
          if (std::fabs(v) < 1) v = 0;
          // The spring only nears its end; within a tenth of a unit (no pixel shows it) it lands.
          if (v == 0 && std::fabs(AxisOf(position, axis) - target) < 0.1f) AxisOf(position, axis) = target;
        } else if (fields.inertia) {
          // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000
          // falls to about 367 after half a second and to 135 after a full one.
          v *= std::pow(fields.decelerationRate, dt);
          // Decay alone would take very long to reach zero, so speeds below one unit per second
          // count as stopped.
          if (std::fabs(v) < 1) v = 0;
          AxisOf(position, axis) += v * dt;
        } else {
          v = 0;
        }
      }
      if (fields.movementType == ScrollMovementType::Clamped)
        position = position + CalculateOffset(position - content->AnchoredPosition());
      SetContentAnchoredPosition(position);
    }
    if (dragging_ && fields.inertia) {
      // Needs prevPosition_ from the last snapshot, so it must come before the update at the end.
      Vector2 newVelocity = (content->AnchoredPosition() - prevPosition_) * (1 / dt);
      // Blending in a share of dt * 10, about a sixth at 60 frames per second, keeps one uneven
      // frame from deciding the release speed.
      velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10);
    }
  }
  if (!hasPrev_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
      !(content->AnchoredPosition() == prevPosition_)) {
    UpdateScrollbars(offset);
    onValueChanged.Invoke(NormalizedPosition());
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = content->AnchoredPosition();
    hasPrev_ = true;
  }
  scrolling_ = false;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  if (Scrollbar* bar = fields.horizontalScrollbar.Get()) {
    // The handle shows the visible share and shrinks during a pull: view 200 and content 800 give
    // 0.25, and 40 past the edge gives 0.2.
    bar->Size(contentBounds_.width > 0
                  ? Mathf::Clamp01((viewBounds_.width - std::fabs(offset.x)) / contentBounds_.width)
                  : 1);
    // A notifying call would come back through the bar's listener to SetNormalizedPosition, which
    // could stop the glide.
    bar->SetValueWithoutNotify(HorizontalNormalizedPosition());
  }
  if (Scrollbar* bar = fields.verticalScrollbar.Get()) {
    bar->Size(contentBounds_.height > 0
                  ? Mathf::Clamp01((viewBounds_.height - std::fabs(offset.y)) / contentBounds_.height)
                  : 1);
    bar->SetValueWithoutNotify(VerticalNormalizedPosition());
  }
}

void ScrollRect::WireScrollbars(bool on) {
  if (!on) {
    // Uses the remembered bars, because the fields may name different ones by now.
    if (Scrollbar* bar = wiredHorizontal_.Get()) bar->onValueChanged.RemoveListener(horizontalListener_);
    if (Scrollbar* bar = wiredVertical_.Get()) bar->onValueChanged.RemoveListener(verticalListener_);
    wiredHorizontal_ = nullptr;
    wiredVertical_ = nullptr;
    return;
  }
  if (Scrollbar* bar = fields.horizontalScrollbar.Get()) {
    // The listener captures this view, so it has to be removed through the stored handle before
    // the view goes away.
    horizontalListener_ = bar->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 0); });
    wiredHorizontal_ = bar;
  }
  if (Scrollbar* bar = fields.verticalScrollbar.Get()) {
    verticalListener_ = bar->onValueChanged.AddListener([this](float v) { SetNormalizedPosition(v, 1); });
    wiredVertical_ = bar;
  }
}

void ScrollRect::OnEnable() {
  WireScrollbars(true);
  // Makes the next late update with content refresh the bars and raise the event even if nothing
  // moved.
  hasPrev_ = false;
}

void ScrollRect::OnDisable() {
  WireScrollbars(false);
  // Later OnDrag calls are ignored until a new OnBeginDrag.
  dragging_ = false;
  velocity_ = {};
}

void ScrollRect::CopyEditorFields(const Component& source) {
  // The source must be a ScrollRect, as the cast is unchecked. Motion state and bar wiring are not
  // copied; OnEnable does the wiring.
  const auto& other = static_cast<const ScrollRect&>(source);
  fields = other.fields;
  onValueChanged = other.onValueChanged;
}

}  // namespace engine
