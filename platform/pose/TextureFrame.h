#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "engine/graphics/Texture.h"

namespace platform {

// One camera picture on its way into the pose tracker: RGBA8 pixels, rows from the top down, of a
// fixed size and format. Frames come from a pool and go back to it through Release once the tracker
// is done with them; the tracker calls Release on its own thread, so the pool's hook must be safe
// from any thread.
class TextureFrame {
 public:
  TextureFrame(int width, int height, engine::TextureFormat format);
  TextureFrame(const TextureFrame&) = delete;
  TextureFrame& operator=(const TextureFrame&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  engine::TextureFormat Format() const { return format_; }
  std::span<const std::uint8_t> Pixels() const { return pixels_; }

  // Copies the pixels of a texture of the same size into the frame; throws ArgumentException for a
  // texture of another size (or a destroyed one). Main thread.
  void ReadTextureOnCPU(const engine::Texture& texture);

  // Sets what Release calls (the pool's return); called by the pool when it makes the frame.
  void OnRelease(std::function<void(TextureFrame&)> hook) { onRelease_ = std::move(hook); }
  // Hands the frame back to its pool (nothing when it has none). Any thread.
  void Release();

 private:
  int width_;
  int height_;
  engine::TextureFormat format_;
  std::vector<std::uint8_t> pixels_;
  std::function<void(TextureFrame&)> onRelease_;
};

}  // namespace platform
