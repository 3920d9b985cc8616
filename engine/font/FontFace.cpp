/*
 * Opens one font file twice, through FreeType for metrics and glyph bitmaps and through HarfBuzz
 * for shaping, and keeps both views in one object. Load fills everything or returns null, while
 * Placeholder leaves the handles null, which the other methods check for. ShapeWord answers from a
 * word cache and falls back to Shape, which divides HarfBuzz's font units by the em size. Shape
 * reuses one buffer and Rasterize one glyph slot and current size, so calls on the same face must
 * not overlap.
 */
#include "engine/font/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H
#include <hb.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Handles may be null, in a placeholder or after a Load that gave up halfway. FT_Done_Face needs
// the FreeType library alive, so a face must go before its library.
FontFace::~FontFace() {
  if (buffer_) hb_buffer_destroy(buffer_);
  if (font_) hb_font_destroy(font_);
  if (face_) FT_Done_Face(face_);
}

std::unique_ptr<FontFace> FontFace::Load(FT_LibraryRec_* library, const std::filesystem::path& file, int id,
                                         bool syntheticBold, bool syntheticOblique) {
  std::unique_ptr<FontFace> self(new FontFace(id));
  self->file_ = file;
  self->syntheticBold_ = syntheticBold;
  self->syntheticOblique_ = syntheticOblique;
  // The scalable check runs only once the face has opened; it turns away bitmap-only fonts, as
  // Rasterize draws from outlines alone. An early return destroys `self`, which releases whatever
  // was opened so far.
  if (FT_New_Face(library, file.c_str(), 0, &self->face_) != 0 || !FT_IS_SCALABLE(self->face_)) {
    Log::Error("Font file {} could not be read as a scalable font", file.string());
    return nullptr;
  }
  // HarfBuzz reads the same file through its own blob, so that shaping needs no FreeType sizes.
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(file.c_str());
  if (!blob) {
    Log::Error("Font file {} could not be read for shaping", file.string());
    return nullptr;
  }
  hb_face_t* hbFace = hb_face_create(blob, 0);
  // The HarfBuzz face holds its own reference to the blob, and the font one to the face, so
  // dropping ours here leaves font_ as the sole owner.
  hb_blob_destroy(blob);
  self->font_ = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  self->buffer_ = hb_buffer_create();
  // HarfBuzz returns an inert buffer rather than null when memory runs out, so a null check would
  // miss it.
  if (!hb_buffer_allocation_successful(self->buffer_)) {
    Log::Error("Font file {}: no memory for shaping", file.string());
    return nullptr;
  }

  const FT_FaceRec_& f = *self->face_;
  const float upem = f.units_per_EM > 0 ? static_cast<float>(f.units_per_EM) : 1000.0f;
  self->unitsPerEm_ = upem;
  const int scale = static_cast<int>(upem);
  // With the scale equal to the em size, HarfBuzz reports positions in font units: an advance of
  // 1024 in a 2048-unit face becomes 0.5 em.
  hb_font_set_scale(self->font_, scale, scale);
  const auto em = [upem](long units) { return static_cast<float>(units) / upem; };
  FontMetrics& m = self->metrics_;
  m.ascender = em(f.ascender);
  // FreeType's descender is negative below the baseline, ours positive. With 1000 units per em,
  // ascender 800, descender -200 and height 1100 give 0.8, 0.2 and a line gap of 0.1.
  m.descender = -em(f.descender);
  m.lineGap = std::max(0.0f, em(f.height) - m.ascender - m.descender);
  m.underlineThickness = f.underline_thickness > 0 ? em(f.underline_thickness) : m.underlineThickness;
  // FreeType gives the top of the underline; layout wants its centre.
  m.underlinePosition = -em(f.underline_position) + m.underlineThickness / 2;
  // Version 0xFFFF is FreeType's mark for a font without this table. A size of zero or less below
  // keeps the defaults of FontMetrics.
  if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(self->face_, FT_SFNT_OS2)); os2 && os2->version != 0xFFFF) {
    if (os2->yStrikeoutSize > 0) {
      m.strikeoutThickness = em(os2->yStrikeoutSize);
      m.strikeoutPosition = em(os2->yStrikeoutPosition) + m.strikeoutThickness / 2;
    }
    if (os2->ySubscriptYSize > 0)
      m.subscriptScale = em(os2->ySubscriptYSize), m.subscriptOffset = em(os2->ySubscriptYOffset);
    if (os2->ySuperscriptYSize > 0)
      m.superscriptScale = em(os2->ySuperscriptYSize), m.superscriptOffset = em(os2->ySuperscriptYOffset);
  }
  return self;
}

std::unique_ptr<FontFace> FontFace::Placeholder(int id) { return std::unique_ptr<FontFace>(new FontFace(id)); }

// Index 0 is the font's missing-glyph entry, so it counts as absent.
bool FontFace::HasGlyph(char32_t code) const { return face_ && FT_Get_Char_Index(face_, code) != 0; }

void FontFace::Shape(std::u32string_view text, std::vector<ShapedGlyph>& out) const {
  if (!font_) {
    // One blank glyph per code point, each its own cluster, keeps carets working without a font.
    for (std::size_t i = 0; i < text.size(); ++i) out.push_back({0, static_cast<std::uint32_t>(i), 0.5f, 0, 0});
    return;
  }
  hb_buffer_clear_contents(buffer_);
  hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()), 0,
                      static_cast<int>(text.size()));
  // Layout places glyphs left to right and maps carets by cluster, so every run is shaped that way.
  hb_buffer_set_direction(buffer_, HB_DIRECTION_LTR);
  // Fills in only what is still unset, here script and language. The direction must be set before
  // it, or a right-to-left script would choose its own.
  hb_buffer_guess_segment_properties(buffer_);
  hb_shape(font_, buffer_, nullptr, 0);
  unsigned int count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
  out.reserve(out.size() + count);
  for (unsigned int i = 0; i < count; ++i) {
    // After shaping, `codepoint` holds a glyph index, the number Rasterize expects, not a
    // character.
    out.push_back({infos[i].codepoint, infos[i].cluster, static_cast<float>(positions[i].x_advance) / unitsPerEm_,
                   static_cast<float>(positions[i].x_offset) / unitsPerEm_,
                   static_cast<float>(positions[i].y_offset) / unitsPerEm_});
  }
}

void FontFace::ShapeWord(std::u32string_view word, std::vector<ShapedGlyph>& out) const {
  if (word.size() > MaxCachedWord) return Shape(word, out);
  auto found = words_.find(word);
  if (found == words_.end()) {
    // Clearing all at once keeps the bound without book-keeping; a full cache refills quickly.
    if (words_.size() >= WordCacheSize) words_.clear();
    // Shaped into a separate list because Shape appends; the cached entry then holds just this
    // word, with clusters from 0, whatever `out` already contains.
    std::vector<ShapedGlyph> glyphs;
    Shape(word, glyphs);
    found = words_.emplace(std::u32string(word), std::move(glyphs)).first;
  }
  out.insert(out.end(), found->second.begin(), found->second.end());
}

GlyphBitmap FontFace::Rasterize(std::uint32_t glyph, float pixelSize) {
  GlyphBitmap bitmap;
  // Written as a negation so that NaN is refused too.
  if (!face_ || !(pixelSize > 0)) return bitmap;
  // FreeType takes sizes in 1/64 units, and at 72 dpi a point is a pixel: 13.5 pixels become 864.
  // currentSize_ changes only on success, so a failed size is tried again.
  const long size = std::lround(pixelSize * 64.0f);
  if (size != currentSize_) {
    if (FT_Set_Char_Size(face_, 0, size, 72, 72) != 0) return bitmap;
    currentSize_ = size;
  }
  // Light hinting snaps only vertically, so glyphs stay crisp while advances stay linear.
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return bitmap;
  FT_GlyphSlot slot = face_->glyph;
  if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return bitmap;
  // Both effects reshape the outline, so they must come after loading and before rendering.
  if (syntheticBold_) FT_GlyphSlot_Embolden(slot);
  if (syntheticOblique_) FT_GlyphSlot_Oblique(slot);
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_LIGHT) != 0) return bitmap;
  const FT_Bitmap& b = slot->bitmap;
  if (b.pixel_mode != FT_PIXEL_MODE_GRAY || b.width == 0 || b.rows == 0) return bitmap;
  bitmap.width = static_cast<int>(b.width);
  bitmap.height = static_cast<int>(b.rows);
  bitmap.left = slot->bitmap_left;
  bitmap.top = slot->bitmap_top;
  // Rows are packed without padding, and copied because the next load overwrites FreeType's slot.
  bitmap.pixels.resize(static_cast<std::size_t>(b.width) * b.rows);
  for (unsigned int row = 0; row < b.rows; ++row) {
    // A negative pitch stores the rows bottom up.
    const unsigned int stored = b.pitch >= 0 ? row : b.rows - 1 - row;
    // With 3 rows and a pitch of -8, output row 0 reads stored row 2, at byte 16.
    const unsigned char* src = b.buffer + static_cast<std::ptrdiff_t>(stored) * std::abs(b.pitch);
    std::copy(src, src + b.width, bitmap.pixels.begin() + static_cast<std::ptrdiff_t>(row * b.width));
  }
  return bitmap;
}

}  // namespace engine
