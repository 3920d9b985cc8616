#pragma once

#include <unordered_map>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerSource.h"

namespace engine {

class Canvas;
class Component;
class EventSystem;
class ICanvasLayout;
class SceneObject;
class Transform;
class RuntimeContext;

// The UI's turns in the frame, one per runtime context (a slot of its store, made on first use):
// - phase 1: samples the primary pointer from the registered PointerSource;
// - phase 4: the current event system delivers this frame's pointer events;
// - phase 7: the layout pass: every root canvas takes the screen size and its scaler's factor,
//   then the ICanvasLayout components of each canvas run, parents before children, on the rects
//   that changed since the last pass (see RectTransform); an unchanged canvas costs a few
//   comparisons. Layout components are found once, when they are added.
class UIRuntime : public FrameSystem {
 public:
  UIRuntime();
  ~UIRuntime() override;
  UIRuntime(const UIRuntime&) = delete;
  UIRuntime& operator=(const UIRuntime&) = delete;

  // The current context's UI runtime.
  static UIRuntime& Get();

  const PointerState& Pointer() const { return pointer_; }
  // Whether the button was held at the previous frame's sample.
  bool PreviousHeld() const { return previousHeld_; }

  // Canvases and event systems register while they are enabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);
  // The live enabled canvases, in the order they were enabled.
  std::vector<Canvas*> Canvases() const;
  // The place of a canvas among the enabled ones (later is in front at equal sorting order).
  int CanvasOrder(const Canvas& canvas) const;
  void AddEventSystem(EventSystem& system);
  void RemoveEventSystem(EventSystem& system);
  // The event system enabled last that is still enabled, or null.
  EventSystem* CurrentEventSystem() const;

  // The layout pass of phase 7; `everything` (Canvas::ForceUpdateCanvases) runs every layout
  // component of every canvas, changed or not.
  void LayoutPass(bool everything = false);

  void SampleInput() override;
  void PointerEvents() override;
  void Layout() override { LayoutPass(); }
  void ComponentAttached(Component& component) override;
  void ComponentEnabledChanged(Component& component) override;
  void ComponentDestroyed(Component& component) override;

 private:
  void Register(Component& component);
  // Lays out one rect of a canvas tree and goes on into the children that lead to marks.
  void Visit(Transform& transform, bool everything);
  void RunLayoutComponents(SceneObject& object);
  static void MarkOwner(Component& component);

  RuntimeContext* context_;
  PointerState pointer_{{}, false, false};
  bool previousHeld_ = false;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<EventSystem>> eventSystems_;
  // The live components that implement ICanvasLayout.
  std::unordered_map<const Component*, ICanvasLayout*> layouts_;
};

}  // namespace engine
