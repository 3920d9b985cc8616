#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/CoverageMask.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace engine {

// The proportions of a face that layout needs, in ems (multiples of the font size); offsets are
// positive in the direction their name says.
struct FontMetrics {
  float ascender = 0.8f;   // above the baseline
  float descender = 0.2f;  // below the baseline
  float lineGap = 0;
  float underlinePosition = 0.1f;  // centre of the underline, below the baseline
  float underlineThickness = 0.05f;
  float strikeoutPosition = 0.3f;  // centre of the strikethrough, above the baseline
  float strikeoutThickness = 0.05f;
  float subscriptScale = 0.6f;
  float subscriptOffset = 0.15f;  // below the baseline
  float superscriptScale = 0.6f;
  float superscriptOffset = 0.45f;  // above the baseline
};

// One glyph as shaping placed it, in ems: `cluster` is the index of the first code point it shows.
struct ShapedGlyph {
  std::uint32_t index = 0;
  std::uint32_t cluster = 0;
  float advance = 0;
  float xOffset = 0;
  float yOffset = 0;  // up
};

// A rasterized glyph: 8-bit coverage whose upper-left pixel lies `left` pixels right of the pen and
// `top` pixels above the baseline.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
  std::vector<std::uint8_t> pixels;

  CoverageMask Mask() const { return {width, height, pixels.data()}; }
};

// One font file in one style: its metrics, HarfBuzz shaping and FreeType rasterizing. Shaping works
// in unhinted font units scaled to ems, so a text is shaped once and laid out at any size. A face
// made from the regular file for a style the family has no file for draws that style synthetically.
class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Loads the face in `file`; null (with an error in the log) when FreeType or HarfBuzz cannot read it.
  static std::unique_ptr<FontFace> Load(FT_LibraryRec_* library, const std::filesystem::path& file, int id,
                                        bool syntheticBold, bool syntheticOblique);
  // A face without a file, for when no font can be found: every character advances half an em and
  // draws nothing, so that layout stays sane.
  static std::unique_ptr<FontFace> Placeholder(int id);

  // A number that tells this face apart from every other face of its library.
  int Id() const { return id_; }
  // The file the face came from (empty for the placeholder).
  const std::filesystem::path& File() const { return file_; }
  const FontMetrics& Metrics() const { return metrics_; }
  // Whether the face has a glyph for the code point.
  bool HasGlyph(char32_t code) const;

  // Shapes a run of code points of one style left to right and appends its glyphs to `out`, with
  // clusters counted from 0 at the run's start.
  void Shape(std::u32string_view text, std::vector<ShapedGlyph>& out) const;
  // The same for one word (or one space), answered from a bounded cache of the words shaped
  // before: texts that change a little, and words that repeat, shape once.
  void ShapeWord(std::u32string_view word, std::vector<ShapedGlyph>& out) const;
  // Words longer than this are shaped without the cache, and it holds at most WordCacheSize words.
  static constexpr std::size_t MaxCachedWord = 32;
  static constexpr std::size_t WordCacheSize = 4096;
  // Rasterizes one glyph at a size in pixels; an empty bitmap for glyphs with no outline or on error.
  GlyphBitmap Rasterize(std::uint32_t glyph, float pixelSize);

 private:
  explicit FontFace(int id) : id_(id) {}

  int id_;
  std::filesystem::path file_;
  FontMetrics metrics_;
  FT_FaceRec_* face_ = nullptr;
  hb_font_t* font_ = nullptr;
  hb_buffer_t* buffer_ = nullptr;
  struct WordHash {
    using is_transparent = void;
    std::size_t operator()(std::u32string_view word) const { return std::hash<std::u32string_view>()(word); }
  };
  mutable std::unordered_map<std::u32string, std::vector<ShapedGlyph>, WordHash, std::equal_to<>> words_;
  float unitsPerEm_ = 1;
  bool syntheticBold_ = false;
  bool syntheticOblique_ = false;
  long currentSize_ = 0;  // the size FreeType is set to, in 26.6 pixels
};

}  // namespace engine
