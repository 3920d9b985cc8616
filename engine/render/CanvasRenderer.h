#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/FrameSystem.h"
#include "engine/math/Color.h"
#include "engine/render/Framebuffer.h"
#include "engine/ui/Rect.h"

namespace engine {

class RuntimeContext;
class SceneObject;
class Texture;

// Draws the screen's framebuffer in frame phase 7, after layout: the 3D scene's cameras
// (SceneRenderer) first, then the UI canvases over them; also renders UI trees off screen. One per
// runtime context (a slot of its store, made on first use by Get).
//
// It draws only while a display (the desktop window) or a test has asked for frames, and then only
// when something visible changed since the last frame: a graphic's visual state, a rect transform's
// placement or sibling order, an activation, a canvas group's alpha, a mask, a material, a texture,
// or the screen size. Every such change calls RequestRedraw; the 3D scene compares what its screen
// cameras would draw with what they drew. An idle frame compares these and returns. Headless runs never ask for frames
// and draw nothing.
class CanvasRenderer : public FrameSystem {
 public:
  CanvasRenderer();
  ~CanvasRenderer() override;
  CanvasRenderer(const CanvasRenderer&) = delete;
  CanvasRenderer& operator=(const CanvasRenderer&) = delete;

  // The current context's renderer, made (and registered as a frame system) on first use.
  static CanvasRenderer& Get();
  // The current context's renderer, or null when none was made.
  static CanvasRenderer* Find();

  // Starts or stops drawing frames; starting redraws at the next frame.
  void RequestFrames(bool on);
  bool FramesRequested() const { return framesRequested_; }
  // The screen image of the last frame drawn (its version counts the frames drawn).
  const Framebuffer& Output() const { return output_; }
  // The colour behind every canvas (opaque black by default).
  Color ClearColor() const { return clearColor_; }
  void ClearColor(Color color);

  // Has the next frame redraw.
  void Invalidate() { dirty_ = true; }
  bool IsDirty() const { return dirty_; }
  // Redraws now when something changed (phase 7 does it every frame while frames are requested).
  void DrawIfDirty();

  // Renders `root` and its subtree (a canvas or any object) off screen over `background`: the
  // texture covers the screen area `area` (in screen pixels, sides rounded to whole pixels and
  // bounded by Texture::MaxSide). Throws ArgumentException for an empty area.
  static std::shared_ptr<Texture> RenderToTexture(SceneObject& root, Rect area, Color background = Color::Clear());
  // The same over the whole screen.
  static std::shared_ptr<Texture> RenderToTexture(SceneObject& root, Color background = Color::Clear());
  // Renders as RenderToTexture does and writes the PNG file whole.
  static void RenderToPng(SceneObject& root, Rect area, const std::filesystem::path& path,
                          Color background = Color::Clear());

  void Draw() override;

 private:
  RuntimeContext* context_;
  Framebuffer output_;
  Color clearColor_ = Color::Black();
  bool framesRequested_ = false;
  bool dirty_ = true;
};

}  // namespace engine
