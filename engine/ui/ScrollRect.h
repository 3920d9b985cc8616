#pragma once

#include "engine/events/Delegate.h"
#include "engine/events/EditorEvent.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;
class Scrollbar;

// How a scroll view treats content dragged past its edges.
enum class ScrollMovementType {
  Unrestricted,  // the content goes anywhere
  Elastic,       // it can be pulled past an edge, against growing resistance, and springs back
  Clamped,       // it stops at the edges
};

// A scroll view: content larger than its viewport, moved by dragging (along the enabled axes), by
// the scroll wheel and by its scroll bars. After a release the content glides on with its velocity,
// slowing by DecelerationRate per second, and content past an edge springs back within about
// Elasticity seconds. The content must be a child of the viewport (the view's own rect when no
// viewport is set). The normalized position is (0, 0) with the content's lower-left corner in view
// and (1, 1) with its upper-right corner in view. Movement is computed in late update (phase 6) from
// the layout of the previous frame; onValueChanged is raised with the normalized position whenever
// the content or the view moved.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  // Editor: raised with the normalized position after the content or the view moved.
  EditorEvent<Vector2> onValueChanged;

  RectTransform* Content() const { return fields.content.Get(); }
  void Content(RectTransform* content) { fields.content = content; }
  RectTransform* Viewport() const { return fields.viewport.Get(); }
  void Viewport(RectTransform* viewport) { fields.viewport = viewport; }
  bool Horizontal() const { return fields.horizontal; }
  void Horizontal(bool value) { fields.horizontal = value; }
  bool Vertical() const { return fields.vertical; }
  void Vertical(bool value) { fields.vertical = value; }
  ScrollMovementType MovementType() const { return fields.movementType; }
  void MovementType(ScrollMovementType type) { fields.movementType = type; }
  float Elasticity() const { return fields.elasticity; }
  void Elasticity(float seconds) { fields.elasticity = seconds; }
  bool Inertia() const { return fields.inertia; }
  void Inertia(bool value) { fields.inertia = value; }
  // The fraction of the velocity left after one second of gliding (0 stops at once, 1 never slows).
  float DecelerationRate() const { return fields.decelerationRate; }
  void DecelerationRate(float rate);
  float ScrollSensitivity() const { return fields.scrollSensitivity; }
  void ScrollSensitivity(float value) { fields.scrollSensitivity = value; }
  Scrollbar* HorizontalScrollbar() const { return fields.horizontalScrollbar.Get(); }
  void HorizontalScrollbar(Scrollbar* bar);
  Scrollbar* VerticalScrollbar() const { return fields.verticalScrollbar.Get(); }
  void VerticalScrollbar(Scrollbar* bar);

  // The content's velocity in canvas units per second.
  Vector2 Velocity() const { return velocity_; }
  void Velocity(Vector2 velocity) { velocity_ = velocity; }
  // Stops the glide where the content is.
  void StopMovement() { velocity_ = {}; }
  // Whether a drag of the view is going on.
  bool IsDragging() const { return dragging_; }

  Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
  // Moves the content to a normalized position (each component clamped to [0, 1] is in bounds).
  void NormalizedPosition(Vector2 position);
  float HorizontalNormalizedPosition() const { return NormalizedAlong(0); }
  void HorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
  float VerticalNormalizedPosition() const { return NormalizedAlong(1); }
  void VerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

  struct Fields {
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    ScrollMovementType movementType = ScrollMovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1;
    Ref<Scrollbar> horizontalScrollbar;
    Ref<Scrollbar> verticalScrollbar;
  };
  void CopyEditorFields(const Component& source) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  RectTransform* ViewRect() const;
  // The view's and the content's rects in the viewport's space; the content's grows to the view's
  // size around its pivot when it is smaller, so that small content sits where its pivot says.
  void ComputeBounds(Rect& view, Rect& content) const;
  void UpdateBounds();
  Rect ContentRectInView() const;
  float NormalizedAlong(int axis) const;
  // How far the content must move to be back in bounds after moving by `delta`.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void SetNormalizedPosition(float value, int axis);
  void UpdateScrollbars(Vector2 offset);
  void WireScrollbars(bool on);

  Fields fields;
  Rect viewBounds_;
  Rect contentBounds_;
  Vector2 velocity_;
  bool dragging_ = false;
  bool scrolling_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Rect prevViewBounds_;
  Rect prevContentBounds_;
  Vector2 prevPosition_;
  bool hasPrev_ = false;
  Delegate<float> horizontalListener_;
  Delegate<float> verticalListener_;
  Ref<Scrollbar> wiredHorizontal_;
  Ref<Scrollbar> wiredVertical_;
};

}  // namespace engine
