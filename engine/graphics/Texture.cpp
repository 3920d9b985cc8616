/*
 * Holds straight-alpha pixels together with two results derived from them, a premultiplied copy
 * and an opacity flag. Create and Filled check the size before the private constructor runs;
 * afterwards SetPixels and Destroy replace or drop the pixels and finish in Changed. That step
 * marks both derived results stale and asks for a redraw. The const readers rebuild them on demand
 * in mutable fields, so reading can write to the texture.
 */
#include "engine/graphics/Texture.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/render/RedrawRequest.h"

namespace engine {

namespace {

std::uint8_t ToByte(float v) {
  // Written so that NaN lands on 0.
  float clamped = v >= 1 ? 1 : (v > 0 ? v : 0);
  // Rounds to nearest: 0.5 becomes 127.5 and then 128.
  return static_cast<std::uint8_t>(std::lround(clamped * 255));
}

void CheckSize(int width, int height) {
  if (width < 1 || height < 1 || width > Texture::MaxSide || height > Texture::MaxSide)
    throw ArgumentException(fmt::format("A texture of {} x {} pixels is refused: each side must be 1 to {}.", width,
                                        height, Texture::MaxSide));
  // Two sides of 16384 pass the first test yet make 2^28 pixels, four times MaxPixels.
  if (std::int64_t{width} * height > Texture::MaxPixels)
    throw ArgumentException(fmt::format("A texture of {} x {} pixels is refused: it is larger than {} pixels.", width,
                                        height, Texture::MaxPixels));
}

std::size_t ByteCount(int width, int height) {
  return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format,
                                         std::string name) {
  // Runs before ByteCount, where a negative side would turn into a huge unsigned number.
  CheckSize(width, height);
  if (pixels.size() != ByteCount(width, height))
    throw ArgumentException(fmt::format("A texture of {} x {} pixels needs {} bytes, not {}.", width, height,
                                        ByteCount(width, height), pixels.size()));
  return std::shared_ptr<Texture>(new Texture(width, height, std::move(pixels), format, std::move(name)));
}

std::shared_ptr<Texture> Texture::Filled(int width, int height, Color color, std::string name) {
  CheckSize(width, height);
  std::vector<std::uint8_t> pixels(ByteCount(width, height));
  const std::uint8_t rgba[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % 4];
  return Create(width, height, std::move(pixels), TextureFormat::RGBA32, std::move(name));
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format, std::string name)
    : width_(width), height_(height), format_(format), name_(std::move(name)), pixels_(std::move(pixels)) {
  if (format_ == TextureFormat::RGB24)
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
}

Color Texture::GetPixel(int x, int y) const {
  // A destroyed texture keeps its width and height while its pixels are gone, so the bounds alone
  // would let an index into an empty vector through.
  if (destroyed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const std::uint8_t* p =
      &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4];
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Texture::SetPixels(std::vector<std::uint8_t> pixels) {
  if (destroyed_) throw InvalidOperationException(fmt::format("The texture \"{}\" was destroyed.", name_));
  if (pixels.size() != ByteCount(width_, height_))
    throw ArgumentException(fmt::format("The texture \"{}\" of {} x {} pixels needs {} bytes, not {}.", name_, width_,
                                        height_, ByteCount(width_, height_), pixels.size()));
  // Both checks come before this move, so a refused call leaves the old pixels and version in
  // place. Spans taken earlier from Pixels() no longer hold after it.
  pixels_ = std::move(pixels);
  if (format_ == TextureFormat::RGB24)
    for (std::size_t i = 3; i < pixels_.size(); i += 4) pixels_[i] = 255;
  Changed();
}

void Texture::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  pixels_ = {};
  premultiplied_ = {};
  Changed();
}

void Texture::Changed() {
  ++version_;
  opaque_ = -1;
  RequestRedraw();
}

std::span<const std::uint8_t> Texture::PremultipliedPixels() const {
  // The version starts at 1 and this marker at 0, so the first call always builds the copy.
  if (premultipliedVersion_ != version_) {
    premultiplied_.resize(pixels_.size());
    for (std::size_t i = 0; i + 3 < pixels_.size(); i += 4) {
      unsigned a = pixels_[i + 3];
      // Adding 127 rounds to nearest: colour 200 at alpha 128 gives 25727 / 255 = 100.
      for (std::size_t c = 0; c < 3; ++c)
        premultiplied_[i + c] = static_cast<std::uint8_t>((pixels_[i + c] * a + 127) / 255);
      premultiplied_[i + 3] = static_cast<std::uint8_t>(a);
    }
    premultipliedVersion_ = version_;
  }
  return premultiplied_;
}

bool Texture::IsOpaque() const {
  if (opaque_ < 0) {
    bool opaque = true;
    // Stops at the first alpha below 255; a destroyed texture has no bytes to test and counts as
    // opaque.
    for (std::size_t i = 3; i < pixels_.size() && opaque; i += 4) opaque = pixels_[i] == 255;
    opaque_ = opaque ? 1 : 0;
  }
  return opaque_ == 1;
}

}  // namespace engine
