/*
 * Redraws the screen's framebuffer when a dirty flag says so, and renders single UI trees into
 * textures. Changes set the flag through RequestRedraw or Invalidate; while frames are requested,
 * Draw passes on to DrawIfDirty, which settles the size, prepares the 3D scene, then paints scene
 * and canvases into output_. The off-screen functions draw into a framebuffer of their own and do
 * not write to output_.
 */
#include "engine/render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/RuntimeContext.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Texture.h"
#include "engine/render/CanvasDrawer.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/RedrawRequest.h"
#include "engine/render3d/SceneRenderer.h"
#include "engine/ui/Screen.h"

namespace engine {

void RequestRedraw() {
  // Uses Find so that a change made before a renderer exists does not create one.
  if (RuntimeContext* context = RuntimeContext::TryCurrent())
    if (auto* renderer = context->Store().Find<CanvasRenderer>()) renderer->Invalidate();
}

// The context is kept so that the destructor unregisters from the same one, whichever is current
// by then.
CanvasRenderer::CanvasRenderer() : context_(&RuntimeContext::Current()) { context_->AddSystem(*this); }

CanvasRenderer::~CanvasRenderer() { context_->RemoveSystem(*this); }

CanvasRenderer& CanvasRenderer::Get() { return RuntimeContext::Current().Store().Get<CanvasRenderer>(); }

CanvasRenderer* CanvasRenderer::Find() {
  RuntimeContext* context = RuntimeContext::TryCurrent();
  return context ? context->Store().Find<CanvasRenderer>() : nullptr;
}

void CanvasRenderer::RequestFrames(bool on) {
  // Repeating a request that is already on does not force a redraw.
  if (on && !framesRequested_) dirty_ = true;
  framesRequested_ = on;
}

void CanvasRenderer::ClearColor(Color color) {
  if (color == clearColor_) return;
  clearColor_ = color;
  dirty_ = true;
}

void CanvasRenderer::Draw() {
  if (framesRequested_) DrawIfDirty();
}

void CanvasRenderer::DrawIfDirty() {
  int width = std::clamp(Screen::Width(), 0, Texture::MaxSide);
  int height = std::clamp(Screen::Height(), 0, Texture::MaxSide);
  // The product is taken in 64 bits because two int sides could overflow; too many pixels turn
  // into a 0 x 0 output.
  if (std::int64_t{width} * height > Texture::MaxPixels) width = height = 0;
  if (width != output_.Width() || height != output_.Height()) {
    if (width != Screen::Width() || height != Screen::Height())
      Log::Warning("The screen of {} x {} pixels is too large to draw; the renderer draws nothing.", Screen::Width(),
                   Screen::Height());
    output_.Resize(width, height);
    dirty_ = true;
  }
  // The 3D scene first: cameras with target textures render now (a texture they change redraws
  // the screen this frame), and a changed view of the screen's cameras redraws it too.
  SceneRenderer* scene = SceneRenderer::Find();
  // Runs before the dirty test because preparing the scene can itself set the flag.
  if (scene && scene->PrepareFrame()) dirty_ = true;
  if (!dirty_) return;
  // Cleared first: a change made while drawing (which a graphic should not do) gets its own frame.
  dirty_ = false;
  if (!scene || !scene->FillsScreen(output_.Width(), output_.Height())) output_.Clear(clearColor_);
  if (scene) scene->DrawScreen(output_);
  Rasterizer rasterizer(output_);
  CanvasDrawer::DrawCanvases(rasterizer);
  output_.BumpVersion();
}

std::shared_ptr<Texture> CanvasRenderer::RenderToTexture(SceneObject& root, Rect area, Color background) {
  // The edges are rounded, not the size: x from 0.4 to 10.6 becomes 0 to 11, so 11 pixels wide.
  double x0 = std::floor(area.XMin() + 0.5), y0 = std::floor(area.YMin() + 0.5);
  double x1 = std::floor(area.XMax() + 0.5), y1 = std::floor(area.YMax() + 0.5);
  double w = x1 - x0, h = y1 - y0;
  // Negated so that NaN sides throw too; the conversions to int below rely on these bounds.
  if (!(w >= 1 && h >= 1 && w <= Texture::MaxSide && h <= Texture::MaxSide && w * h <= double(Texture::MaxPixels)))
    throw ArgumentException(
        fmt::format("An off-screen area of {} x {} pixels cannot be rendered; each side must be 1 to {}.", area.width,
                    area.height, Texture::MaxSide));
  Framebuffer target(static_cast<int>(w), static_cast<int>(h));
  target.Clear(background);
  Rasterizer rasterizer(target, {static_cast<float>(x0), static_cast<float>(y0)});
  CanvasDrawer::DrawSubtree(rasterizer, root);
  return target.ToTexture();
}

std::shared_ptr<Texture> CanvasRenderer::RenderToTexture(SceneObject& root, Color background) {
  return RenderToTexture(root, {0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())},
                         background);
}

void CanvasRenderer::RenderToPng(SceneObject& root, Rect area, const std::filesystem::path& path, Color background) {
  ImageCodec::SavePng(*RenderToTexture(root, area, background), path);
}

}  // namespace engine
