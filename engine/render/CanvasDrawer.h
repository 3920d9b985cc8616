#pragma once

namespace engine {

class Rasterizer;
class SceneObject;

// Walks UI trees and has every active, enabled graphic draw itself into a rasterizer, back to front:
// root canvases by sorting order (then enable order), each tree depth-first in hierarchy order,
// components in their order on the object. On the way down it keeps the alpha of the canvas groups
// (a group that ignores its parent groups starts afresh) and the intersection of the rect masks
// (each the bounding box of its rect shrunk by its padding), and hands both, with the graphic's
// material tint ("_Color"), to the rasterizer before each graphic draws.
class CanvasDrawer {
 public:
  // Draws every active root canvas of the current context.
  static void DrawCanvases(Rasterizer& rasterizer);
  // Draws one object and everything below it, under the groups and masks of its parents.
  static void DrawSubtree(Rasterizer& rasterizer, SceneObject& root);
};

}  // namespace engine
