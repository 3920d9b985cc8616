/*
 * Checks that pictures survive encoding and decoding, that damaged input ends in a telling
 * FormatException, and that textures and sprites refuse sizes that do not fit. A small generated
 * picture supplies the pixels for the codec tests. The refusal test encodes it once per format and
 * patches copies of those bytes, so a damaged case differs from a good file in a known place and
 * its message can be tied to that damage.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Exceptions.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"

using engine::FormatException;
using engine::ImageCodec;
using engine::Texture;

namespace {

// A 37 x 23 picture with every kind of pixel: a colour gradient, transparent and half-transparent
// areas; odd sides so that row strides are not multiples of anything convenient.
std::shared_ptr<Texture> Pattern(bool opaque) {
  int w = 37, h = 23;
  std::vector<std::uint8_t> px(static_cast<std::size_t>(w * h * 4));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      auto* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
      // No colour channel wraps: red ends at 36 * 7 = 252, green at 22 * 11 = 242, and blue stays
      // between 106 and 164.
      p[0] = static_cast<std::uint8_t>(x * 7);
      p[1] = static_cast<std::uint8_t>(y * 11);
      p[2] = static_cast<std::uint8_t>(128 + x - y);
      // Columns 0 to 4 are fully transparent yet keep their colour, so the PNG test also notices a
      // codec that drops or premultiplies colour under zero alpha.
      p[3] = opaque ? 255 : static_cast<std::uint8_t>(x < 5 ? 0 : (x < 20 ? 128 : 255));
    }
  return Texture::Create(w, h, std::move(px));
}

std::vector<std::uint8_t> Bytes(const Texture& t) { return {t.Pixels().begin(), t.Pixels().end()}; }

// Turns the outcome into text for the case table. Only FormatException is caught, so another
// exception type fails the test, and the text for a successful decode contains none of the
// expected messages.
std::string DecodeError(std::vector<std::uint8_t> bytes) {
  try {
    ImageCodec::Decode(bytes, "sample");
  } catch (const FormatException& e) {
    return e.what();
  }
  return "(decoded)";
}

// Overwrites bytes in place, highest first: 60000 (0xEA60) in two bytes becomes EA 60. The field
// must already lie inside the vector.
void PutBigEndian(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * (bytes - 1 - i)));
}

// The offset of the first JPEG start-of-frame marker's height field.
std::size_t JpegFrameSize(const std::vector<std::uint8_t>& b) {
  // The scan starts after the two-byte start-of-image marker. Marker, segment length and precision
  // take five bytes, so the height is at i + 5 and the width at i + 7; the bound keeps both inside
  // the data.
  for (std::size_t i = 2; i + 9 < b.size(); ++i)
    if (b[i] == 0xff && (b[i + 1] == 0xc0 || b[i + 1] == 0xc2)) return i + 5;
  // Zero means no frame was found; a real result is at least 7.
  return 0;
}

TEST(ImageCodecTest, APngRoundTripKeepsEveryPixelAndTheAlpha) {
  auto original = Pattern(false);
  auto decoded = ImageCodec::Decode(ImageCodec::EncodePng(*original), "pattern");
  EXPECT_EQ(decoded->Width(), 37);
  EXPECT_EQ(decoded->Height(), 23);
  EXPECT_EQ(decoded->Format(), engine::TextureFormat::RGBA32);
  EXPECT_EQ(Bytes(*decoded), Bytes(*original));
}

TEST(ImageCodecTest, AJpegRoundTripStaysCloseAndComesBackOpaque) {
  // JPEG stores no alpha, so the picture is made opaque to keep the comparison about colour loss
  // alone.
  auto original = Pattern(true);
  auto decoded = ImageCodec::Decode(ImageCodec::EncodeJpeg(*original, 95), "pattern");
  // A wrong size ends the test here, because the loop below indexes the decoded bytes up to the
  // original's length.
  ASSERT_EQ(decoded->Width(), 37);
  ASSERT_EQ(decoded->Height(), 23);
  EXPECT_EQ(decoded->Format(), engine::TextureFormat::RGB24);
  EXPECT_TRUE(decoded->IsOpaque());
  double total = 0;
  auto a = original->Pixels(), b = decoded->Pixels();
  for (std::size_t i = 0; i < a.size(); ++i) total += std::abs(int(a[i]) - int(b[i]));
  // The mean is bounded rather than each difference, since lossy compression may miss single
  // pixels by more.
  EXPECT_LT(total / static_cast<double>(a.size()), 4.0) << "mean error per channel";
}

TEST(ImageCodecTest, SavedFilesLoadBackAndAMissingFileIsAFormatError) {
  auto dir = std::filesystem::temp_directory_path() / ("quor-image-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto original = Pattern(false);
  ImageCodec::SavePng(*original, dir / "a.png");
  ImageCodec::SaveJpeg(*original, dir / "a.jpg");
  EXPECT_EQ(Bytes(*ImageCodec::Load(dir / "a.png")), Bytes(*original));
  EXPECT_EQ(ImageCodec::Load(dir / "a.jpg")->Width(), 37);
  EXPECT_THROW(ImageCodec::Load(dir / "missing.png"), FormatException);
  std::filesystem::remove_all(dir);
}

TEST(ImageCodecTest, BadTruncatedAndOversizedFilesAreRefusedWithAClearError) {
  auto png = ImageCodec::EncodePng(*Pattern(false));
  auto jpeg = ImageCodec::EncodeJpeg(*Pattern(true));
  auto halfPng = std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  auto halfJpeg = std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
  // The PNG header (IHDR) holds width and height at bytes 16 and 20.
  auto widePng = png;
  // The height stays 23, as the expected message shows. The header's checksum is not recomputed,
  // so the size has to be reported without the stale checksum getting in first.
  PutBigEndian(widePng, 16, 20000, 4);
  auto hugePng = png;
  // 8192 x 8193 is 67,117,056 pixels, one row more than 8192 x 8192.
  PutBigEndian(hugePng, 16, 8192, 4);
  PutBigEndian(hugePng, 20, 8193, 4);
  auto zeroPng = png;
  PutBigEndian(zeroPng, 16, 0, 4);
  auto wideJpeg = jpeg;
  std::size_t frame = JpegFrameSize(jpeg);
  // Without this check a failed search would make the patch below hit bytes 2 and 3 instead of the
  // width.
  ASSERT_NE(frame, 0u);
  PutBigEndian(wideJpeg, frame + 2, 60000, 2);
  // A Huffman table (after the marker 0xffc4, its length and its class byte) declaring 510 codes.
  auto bigTable = jpeg;
  // Bytes i + 5 and i + 6 count the codes of one and two bits. Together they give 255 + 255 = 510,
  // over 256 whatever the longer lengths add.
  for (std::size_t i = 2; i + 8 < bigTable.size(); ++i)
    if (bigTable[i] == 0xff && bigTable[i + 1] == 0xc4) {
      bigTable[i + 5] = 255;
      bigTable[i + 6] = 255;
      break;
    }
  auto brokenData = png;
  // Starting at 60 spares the signature and header, which fill the first 33 bytes, and stopping 20
  // short spares the 12-byte end chunk, so the damage lies between them.
  for (std::size_t i = 60; i < brokenData.size() - 20; ++i) brokenData[i] = static_cast<std::uint8_t>(i * 13);
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  };
  // The expected errors are fragments, so the wording around them may change.
  std::vector<Case> cases = {
      {"no bytes", {}, "neither a PNG nor a JPEG"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "neither a PNG nor a JPEG"},
      {"a signature alone", {png.begin(), png.begin() + 8}, "bad header"},
      {"half a PNG", halfPng, "cannot be decoded"},
      {"half a JPEG", halfJpeg, "truncated"},
      {"a PNG wider than a side may be", widePng, "20000 x 23 pixels"},
      {"a PNG of too many pixels", hugePng, "8192 x 8193 pixels"},
      {"a PNG of no width", zeroPng, "bad header"},
      {"a JPEG wider than a side may be", wideJpeg, "60000"},
      {"a JPEG Huffman table of too many codes", bigTable, "Huffman table of more than 256 codes"},
      {"a PNG with scrambled data", brokenData, "cannot be decoded"},
  };
  for (const Case& c : cases) {
    std::string error = DecodeError(c.bytes);
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("sample"), std::string::npos) << c.what << ": the error names the image";
  }
}

TEST(ImageCodecTest, TexturesAndSpritesRefuseSizesAndRectanglesThatDoNotFit) {
  EXPECT_THROW(Texture::Create(0, 1, {}), engine::ArgumentException);
  EXPECT_THROW(Texture::Create(Texture::MaxSide + 1, 1, {}), engine::ArgumentException);
  // Four pixels of four bytes need 16 bytes; 15 is one short.
  EXPECT_THROW(Texture::Create(2, 2, std::vector<std::uint8_t>(15)), engine::ArgumentException);
  auto texture = Texture::Filled(10, 10, engine::Color::White());
  EXPECT_THROW(engine::Sprite::FromTexture(nullptr), engine::ArgumentNullException);
  // The right edge would be at 5 + 6 = 11 in a texture 10 wide.
  EXPECT_THROW(engine::Sprite::Create(texture, engine::Rect(5, 5, 6, 2)), engine::ArgumentException);
  EXPECT_THROW(engine::Sprite::Create(texture, engine::Rect(0, 0, 0, 2)), engine::ArgumentException);
  // The first and third border values both eat into the width, and 6 + 5 = 11 exceeds 10.
  EXPECT_THROW(engine::Sprite::FromTexture(texture, engine::Vector4(6, 0, 5, 0)), engine::ArgumentException);
  EXPECT_THROW(engine::Sprite::Create(texture, engine::Rect(0, 0, 4, 4), {}, 0), engine::ArgumentException);
  auto sprite = engine::Sprite::Create(texture, engine::Rect(2, 4, 4, 2), {0.5f, 0.5f}, 100, {1, 0, 1, 0});
  // Each value is divided by the side of 10: the rectangle 2, 4, 4, 2 becomes 0.2, 0.4, 0.4, 0.2.
  EXPECT_EQ(sprite->OuterUV(), engine::Rect(0.2f, 0.4f, 0.4f, 0.2f));
  // A border of 1 on the left and right moves x to 3 and narrows the width to 2, hence 0.3 and
  // 0.2.
  EXPECT_EQ(sprite->InnerUV(), engine::Rect(0.3f, 0.4f, 0.2f, 0.2f));
  // Destroying the texture also destroys the sprite cut from it, and encoding it afterwards throws
  // although the variable still refers to it.
  texture->Destroy();
  EXPECT_TRUE(sprite->IsDestroyed());
  EXPECT_THROW(ImageCodec::EncodePng(*texture), engine::InvalidOperationException);
}

}  // namespace
