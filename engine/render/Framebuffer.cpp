/*
 * Stores the image as premultiplied bytes and converts at the boundary: Clear premultiplies the
 * colour it is given, while GetPixel and StraightPixels divide alpha out again. ToTexture builds
 * on StraightPixels.
 */
#include "engine/render/Framebuffer.h"

#include <algorithm>
#include <cstring>

#include "engine/graphics/Texture.h"
#include "engine/render/PixelMath.h"

namespace engine {

void Framebuffer::Resize(int width, int height) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // Old pixels are dropped even when the size is unchanged; version_ stays as it is.
  pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

void Framebuffer::Clear(Color color) {
  // Packed once, since each pixel receives the same four bytes.
  std::uint32_t packed = PixelMath::Pack(PixelMath::Premultiply(color));
  auto* p = pixels_.data();
  for (std::size_t i = 0; i < pixels_.size(); i += 4) std::memcpy(p + i, &packed, 4);
}

Color Framebuffer::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * 4;
  std::uint8_t straight[4];
  PixelMath::Unpremultiply(p, straight);
  return Color::FromBytes(straight[0], straight[1], straight[2], straight[3]);
}

std::vector<std::uint8_t> Framebuffer::StraightPixels() const {
  std::vector<std::uint8_t> straight(pixels_.size());
  for (std::size_t i = 0; i < pixels_.size(); i += 4) PixelMath::Unpremultiply(&pixels_[i], &straight[i]);
  return straight;
}

std::shared_ptr<Texture> Framebuffer::ToTexture() const { return Texture::Create(width_, height_, StraightPixels()); }

}  // namespace engine
