#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/graphics/Texture.h"

namespace engine {

// Reads and writes PNG and JPEG files. The reader is strict and bounded: it refuses anything that
// is not a whole PNG or JPEG, any image larger than Texture::MaxSide per side or Texture::MaxPixels
// pixels (checked from the header, before any pixel is decoded), and files over MaxFileBytes, each
// with a FormatException that says what is wrong; it never crashes on bad bytes.
class ImageCodec {
 public:
  static constexpr std::size_t MaxFileBytes = std::size_t{256} << 20;

  // Decodes a PNG or JPEG image into a texture (RGB24 when the file has no alpha channel); `name`
  // names the texture and the errors. Throws FormatException for bad, truncated or oversized data.
  static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> bytes, const std::string& name = "image");
  // Reads and decodes a file; throws FormatException as Decode does (also for a file that cannot be
  // read), naming the path.
  static std::shared_ptr<Texture> Load(const std::filesystem::path& path);

  // The texture as a PNG file with its alpha channel; throws InvalidOperationException for a
  // destroyed texture.
  static std::vector<std::uint8_t> EncodePng(const Texture& texture);
  // The texture as a baseline JPEG of quality 1..100 (clamped); JPEG has no alpha, so the colour
  // channels are written as they are and the alpha is dropped.
  static std::vector<std::uint8_t> EncodeJpeg(const Texture& texture, int quality = 90);
  // Writes the encoded file whole (temporary file, then rename); throws what AtomicFile::Write
  // throws when the file system refuses.
  static void SavePng(const Texture& texture, const std::filesystem::path& path);
  static void SaveJpeg(const Texture& texture, const std::filesystem::path& path, int quality = 90);
};

}  // namespace engine
