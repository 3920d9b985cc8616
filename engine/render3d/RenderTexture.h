#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Framebuffer.h"

namespace engine {

class Texture;

// A picture a camera renders into instead of the screen: a colour image with a depth buffer of the
// same size. What a render left can be read into a new texture, or shown through Texture(), which
// follows every render (for a raw image on a canvas).
class RenderTexture {
 public:
  // Makes a target of width x height pixels; throws ArgumentException for sides or a pixel count
  // that a texture could not have (Texture::MaxSide, Texture::MaxPixels).
  static std::shared_ptr<RenderTexture> Create(int width, int height, std::string name = {});

  RenderTexture(const RenderTexture&) = delete;
  RenderTexture& operator=(const RenderTexture&) = delete;

  int Width() const { return color_.Width(); }
  int Height() const { return color_.Height(); }
  const std::string& Name() const { return name_; }

  // The colour image (premultiplied, rows from the top) and its depth values (0 at the near plane,
  // 1 at the far one), one per pixel in the same order.
  Framebuffer& ColorBuffer() { return color_; }
  const Framebuffer& ColorBuffer() const { return color_; }
  std::vector<float>& DepthBuffer() { return depth_; }

  // A new texture holding what the last render left (straight alpha).
  std::shared_ptr<engine::Texture> ToTexture() const;
  // A texture that shows what each render leaves: made on first use, refreshed after every render.
  const std::shared_ptr<engine::Texture>& Texture();
  // Called by the renderer after a render into this target.
  void Rendered();

 private:
  RenderTexture(int width, int height, std::string name);

  Framebuffer color_;
  std::vector<float> depth_;
  std::string name_;
  std::shared_ptr<engine::Texture> shown_;
};

}  // namespace engine
