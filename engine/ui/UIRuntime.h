#pragma once

#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerSource.h"

namespace engine {

class Canvas;
class EventSystem;
class RuntimeContext;

// The UI's turns in the frame, one per runtime context (a slot of its store, made on first use):
// - phase 1: samples the primary pointer from the registered PointerSource;
// - phase 4: the current event system delivers this frame's pointer events;
// - phase 7: the layout pass: every root canvas takes the screen size and its scaler's factor,
//   then the ICanvasLayout components of each canvas run, parents before children.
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

  // The layout pass of phase 7 (also run on demand by Canvas::ForceUpdateCanvases).
  void LayoutPass();

  void SampleInput() override;
  void PointerEvents() override;
  void Layout() override { LayoutPass(); }

 private:
  RuntimeContext* context_;
  PointerState pointer_{{}, false, false};
  bool previousHeld_ = false;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<EventSystem>> eventSystems_;
};

}  // namespace engine
