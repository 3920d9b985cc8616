#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

class Texture;

// An RGBA8 image that the renderer draws into: premultiplied alpha, rows from the top row down, four
// bytes per pixel (red, green, blue, alpha). A display shows it; its version counts the frames
// drawn into it, so a display copies it only when the counter moved.
class Framebuffer {
 public:
  Framebuffer() = default;
  Framebuffer(int width, int height) { Resize(width, height); }

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Premultiplied RGBA8 bytes, Width() * 4 per row, rows from the top down.
  std::span<const std::uint8_t> Pixels() const { return pixels_; }
  std::span<std::uint8_t> Pixels() { return pixels_; }
  std::uint8_t* Row(int row) { return pixels_.data() + static_cast<std::size_t>(row) * Stride(); }
  const std::uint8_t* Row(int row) const { return pixels_.data() + static_cast<std::size_t>(row) * Stride(); }
  std::size_t Stride() const { return static_cast<std::size_t>(width_) * 4; }

  // Sets a new size (negative sides count as 0); the content is cleared to transparent black.
  void Resize(int width, int height);
  // Fills every pixel with one straight-alpha colour.
  void Clear(Color color);

  std::uint64_t Version() const { return version_; }
  // Marks a finished frame.
  void BumpVersion() { ++version_; }

  // The colour of a pixel with straight alpha (column x, row y from the top); clear outside.
  Color GetPixel(int x, int y) const;
  // The content as straight-alpha RGBA8 bytes (premultiplication undone), rows from the top down.
  std::vector<std::uint8_t> StraightPixels() const;
  // The content as a straight-alpha texture (premultiplication undone); throws ArgumentException
  // for an empty framebuffer.
  std::shared_ptr<Texture> ToTexture() const;

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 0;
};

}  // namespace engine
