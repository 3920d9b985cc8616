#include "engine/graphics/ImageCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <fmt/format.h>
#include <fstream>

#include "engine/core/Exceptions.h"
#include "engine/io/AtomicFile.h"

namespace engine {

namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool IsPng(std::span<const std::uint8_t> b) {
  return b.size() >= sizeof kPngSignature && std::equal(std::begin(kPngSignature), std::end(kPngSignature), b.begin());
}

bool IsJpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

// The JPEG reader fills a stream that ends early with grey instead of failing, so a file without its
// end-of-image marker is refused here. Bytes after the marker (some cameras append data) are allowed.
bool HasJpegEnd(std::span<const std::uint8_t> b) {
  for (std::size_t i = b.size(); i >= 2; --i)
    if (b[i - 2] == 0xff && b[i - 1] == 0xd9) return true;
  return false;
}

// Checks every Huffman table of a JPEG: the decoder stores at most 256 codes per table and, in the
// version Debian ships, writes past its arrays when a table declares more. The walk reads the marker
// segments as the decoder does (junk between markers skipped, a table read whole even when its
// segment says it is shorter, bytes past the end read as 0) and skips the entropy-coded data after
// each start of scan. Other damage is left to the decoder, which reports it.
bool JpegTablesFit(std::span<const std::uint8_t> b) {
  auto byte = [&](std::size_t at) -> std::size_t { return at < b.size() ? b[at] : 0; };
  std::size_t i = 2;
  while (i + 1 < b.size()) {
    if (b[i] != 0xff || b[i + 1] == 0xff) {  // junk or a fill byte before a marker
      ++i;
      continue;
    }
    std::size_t marker = b[i + 1];
    if (marker == 0xd9) return true;                                               // end of image
    if (marker == 0x00 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd8)) {  // no segment
      i += 2;
      continue;
    }
    std::size_t length = byte(i + 2) << 8 | byte(i + 3);
    if (marker == 0xc4) {
      long left = static_cast<long>(length) - 2;
      std::size_t t = i + 4;
      while (left > 0) {
        std::size_t codes = 0;
        for (std::size_t k = 1; k <= 16; ++k) codes += byte(t + k);
        if (codes > 256) return false;
        t += 17 + codes;
        left -= static_cast<long>(17 + codes);
      }
      if (left != 0) return true;  // the decoder refuses a table that overruns its segment
    }
    i += 2 + length;
    if (marker == 0xda) {  // entropy-coded data runs to the next marker that is not a restart
      while (i + 1 < b.size() && !(b[i] == 0xff && b[i + 1] != 0 && (b[i + 1] < 0xd0 || b[i + 1] > 0xd7))) ++i;
    }
  }
  return true;
}

struct StbPixels {
  stbi_uc* data = nullptr;
  ~StbPixels() { stbi_image_free(data); }
};

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

void CheckEncodable(const Texture& texture) {
  if (texture.IsDestroyed())
    throw InvalidOperationException(
        fmt::format("The texture \"{}\" was destroyed and cannot be encoded.", texture.Name()));
}

}  // namespace

std::shared_ptr<Texture> ImageCodec::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
  if (bytes.size() > MaxFileBytes)
    throw FormatException(fmt::format("The image \"{}\" of {} bytes is refused: image files are limited to {} bytes.",
                                      name, bytes.size(), MaxFileBytes));
  bool png = IsPng(bytes);
  if (!png && !IsJpeg(bytes))
    throw FormatException(fmt::format("The image \"{}\" is neither a PNG nor a JPEG file.", name));
  const char* kind = png ? "PNG" : "JPEG";
  if (!png && !HasJpegEnd(bytes))
    throw FormatException(fmt::format("The JPEG image \"{}\" is truncated: it has no end-of-image marker.", name));
  if (!png && !JpegTablesFit(bytes))
    throw FormatException(fmt::format("The JPEG image \"{}\" has a Huffman table of more than 256 codes.", name));
  auto length = static_cast<int>(bytes.size());
  // The header is read first and its size checked here (stb's own bound is far larger), so that an
  // oversized image is refused before any pixel memory is asked for, with an error that says so.
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels))
    throw FormatException(fmt::format("The {} image \"{}\" has a bad header: {}.", kind, name, stbi_failure_reason()));
  if (width < 1 || height < 1 || width > Texture::MaxSide || height > Texture::MaxSide ||
      std::int64_t{width} * height > Texture::MaxPixels)
    throw FormatException(fmt::format(
        "The {} image \"{}\" is {} x {} pixels: images are limited to {} pixels per side and {} pixels in all.", kind,
        name, width, height, Texture::MaxSide, Texture::MaxPixels));
  StbPixels pixels;
  int w = 0, h = 0;
  pixels.data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!pixels.data)
    throw FormatException(fmt::format("The {} image \"{}\" cannot be decoded: {}.", kind, name, stbi_failure_reason()));
  if (w != width || h != height)
    throw FormatException(fmt::format("The {} image \"{}\" changed its size while it was decoded.", kind, name));
  std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
  std::vector<std::uint8_t> rgba(pixels.data, pixels.data + count);
  // Grey and colour files without an alpha channel are opaque throughout.
  TextureFormat format = channels == 2 || channels == 4 ? TextureFormat::RGBA32 : TextureFormat::RGB24;
  return Texture::Create(w, h, std::move(rgba), format, name);
}

std::shared_ptr<Texture> ImageCodec::Load(const std::filesystem::path& path) {
  std::error_code error;
  auto size = std::filesystem::file_size(path, error);
  if (error)
    throw FormatException(fmt::format("The image file \"{}\" cannot be read: {}.", path.string(), error.message()));
  if (size > MaxFileBytes)
    throw FormatException(
        fmt::format("The image file \"{}\" of {} bytes is refused: image files are limited to {} bytes.", path.string(),
                    size, MaxFileBytes));
  std::ifstream in(path, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    throw FormatException(fmt::format("The image file \"{}\" cannot be read.", path.string()));
  return Decode(bytes, path.string());
}

std::vector<std::uint8_t> ImageCodec::EncodePng(const Texture& texture) {
  CheckEncodable(texture);
  std::vector<std::uint8_t> out;
  if (!stbi_write_png_to_func(AppendBytes, &out, texture.Width(), texture.Height(), 4, texture.Pixels().data(),
                              texture.Width() * 4))
    throw InvalidOperationException(fmt::format("The texture \"{}\" could not be encoded as PNG.", texture.Name()));
  return out;
}

std::vector<std::uint8_t> ImageCodec::EncodeJpeg(const Texture& texture, int quality) {
  CheckEncodable(texture);
  std::vector<std::uint8_t> out;
  if (!stbi_write_jpg_to_func(AppendBytes, &out, texture.Width(), texture.Height(), 4, texture.Pixels().data(),
                              std::clamp(quality, 1, 100)))
    throw InvalidOperationException(fmt::format("The texture \"{}\" could not be encoded as JPEG.", texture.Name()));
  return out;
}

void ImageCodec::SavePng(const Texture& texture, const std::filesystem::path& path) {
  AtomicFile::Write(path, EncodePng(texture));
}

void ImageCodec::SaveJpeg(const Texture& texture, const std::filesystem::path& path, int quality) {
  AtomicFile::Write(path, EncodeJpeg(texture, quality));
}

}  // namespace engine
