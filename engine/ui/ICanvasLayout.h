#pragma once

namespace engine {

// Implemented by components that place rects in the layout pass of frame phase 7 (layout groups,
// fitters). The pass calls them after the canvases took the screen size, parents before children.
class ICanvasLayout {
 public:
  virtual ~ICanvasLayout() = default;
  virtual void OnCanvasLayout() = 0;
};

}  // namespace engine
