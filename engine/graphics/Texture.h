#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// What the pixels of a texture carry: RGBA32 has a meaningful alpha channel, RGB24 is opaque
// throughout (its alpha bytes are always 255), which lets drawing copy instead of blend.
enum class TextureFormat { RGBA32, RGB24 };
// How a texture is sampled beyond its edges and between texels, as a GPU would; the CPU drawing
// samples bilinearly and clamps whatever these say, so they are kept for the assets that carry them.
enum class TextureWrapMode { Repeat, Clamp, Mirror };
enum class FilterMode { Point, Bilinear, Trilinear };

// An image asset: width x height pixels of 8-bit RGBA with straight (not premultiplied) alpha, rows
// from the top row down, as image files store them. Texture coordinates (uv) start at the lower-left
// corner, so v = 0 is the bottom row. Textures are shared between the graphics that show them; a
// destroyed texture frees its pixels, reads as absent in values, and draws nothing.
class Texture {
 public:
  // Sides beyond this are refused everywhere a texture is made, so a bad size never allocates.
  static constexpr int MaxSide = 16384;
  // The largest pixel count of one texture (an 8192 x 8192 image, 256 MiB of pixels).
  static constexpr std::int64_t MaxPixels = std::int64_t{1} << 26;

  // Makes a texture from `pixels` (width * height * 4 bytes); throws ArgumentException for a side
  // outside 1..MaxSide, more than MaxPixels pixels or a byte count that does not match. An RGB24
  // texture gets alpha 255 everywhere whatever the bytes said.
  static std::shared_ptr<Texture> Create(int width, int height, std::vector<std::uint8_t> pixels,
                                         TextureFormat format = TextureFormat::RGBA32, std::string name = {});
  // Makes a texture of one colour (for placeholders and tests); same size rules as Create.
  static std::shared_ptr<Texture> Filled(int width, int height, Color color, std::string name = {});

  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  TextureFormat Format() const { return format_; }
  const std::string& Name() const { return name_; }
  void Name(std::string name) { name_ = std::move(name); }

  // The straight-alpha RGBA8 pixels, rows from the top down (empty once destroyed).
  std::span<const std::uint8_t> Pixels() const { return pixels_; }
  // The pixel at column x, row y counted from the top; transparent black outside or once destroyed.
  Color GetPixel(int x, int y) const;
  // Replaces every pixel (same size, width * height * 4 bytes; throws ArgumentException otherwise)
  // and has the screen redrawn.
  void SetPixels(std::vector<std::uint8_t> pixels);

  TextureWrapMode WrapMode() const { return wrapMode_; }
  void WrapMode(TextureWrapMode mode) { wrapMode_ = mode; }
  engine::FilterMode FilterMode() const { return filterMode_; }
  void FilterMode(engine::FilterMode mode) { filterMode_ = mode; }
  // Anisotropic filtering level, 0..16 (clamped).
  int AnisoLevel() const { return anisoLevel_; }
  void AnisoLevel(int level) { anisoLevel_ = level < 0 ? 0 : (level > 16 ? 16 : level); }
  // Whether the colours are linear (true) or sRGB-encoded (false, the default of image files).
  bool Linear() const { return linear_; }
  void Linear(bool linear) { linear_ = linear; }

  bool IsDestroyed() const { return destroyed_; }
  // Frees the pixels; graphics that show the texture draw nothing from then on.
  void Destroy();

  // Counts changes of the pixels, so that caches built from them know when they are stale.
  std::uint64_t Version() const { return version_; }
  // The pixels with alpha premultiplied, which bilinear sampling needs so that transparent texels
  // do not bleed their colour; made on first use after a change.
  std::span<const std::uint8_t> PremultipliedPixels() const;
  // Whether every pixel is fully opaque.
  bool IsOpaque() const;

 private:
  Texture(int width, int height, std::vector<std::uint8_t> pixels, TextureFormat format, std::string name);
  void Changed();

  int width_;
  int height_;
  TextureFormat format_;
  std::string name_;
  std::vector<std::uint8_t> pixels_;
  bool destroyed_ = false;
  TextureWrapMode wrapMode_ = TextureWrapMode::Repeat;
  engine::FilterMode filterMode_ = engine::FilterMode::Bilinear;
  int anisoLevel_ = 1;
  bool linear_ = false;
  std::uint64_t version_ = 1;
  mutable std::vector<std::uint8_t> premultiplied_;
  mutable std::uint64_t premultipliedVersion_ = 0;
  mutable int opaque_ = -1;  // -1 until known
};

}  // namespace engine
