#include "engine/font/ShapedText.h"

#include <string>

#include "engine/font/FontLibrary.h"

namespace engine {

namespace {

// The spaces a line may break after; no-break spaces and figure spaces are left out on purpose.
bool IsBreakingSpace(char32_t c) {
  return c == ' ' || c == '\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x200B && c != 0x2007) || c == 0x205F ||
         c == 0x3000;
}

}  // namespace

ShapedText ShapedText::Shape(const ParsedText& text, FontLibrary& fonts, std::string_view family) {
  ShapedText out;
  out.styleFaces_.reserve(text.styles.size());
  for (const auto& style : text.styles) out.styleFaces_.push_back(&fonts.Face(family, style.bold, style.italic));

  const auto& chars = text.characters;
  // Shaping works in ems, so only a change of face ends a run: sizes and script positions scale
  // each cluster afterwards, and fewer runs keep HarfBuzz's per-call cost down.
  const auto sameRun = [&](const ParsedCharacter& a, const ParsedCharacter& b) {
    return out.styleFaces_[static_cast<std::size_t>(a.style)] == out.styleFaces_[static_cast<std::size_t>(b.style)];
  };
  std::u32string run;
  std::vector<ShapedGlyph> glyphs;
  std::size_t start = 0;
  while (start < chars.size()) {
    if (chars[start].code == '\n') {
      out.clusters_.push_back({static_cast<int>(start), 1, static_cast<int>(out.glyphs_.size()), 0, 0,
                               chars[start].style, ClusterKind::LineBreak});
      ++start;
      continue;
    }
    std::size_t end = start + 1;
    while (end < chars.size() && chars[end].code != '\n' && sameRun(chars[start], chars[end])) ++end;
    run.clear();
    // Tabs shape as spaces: the font has no glyph for them, and they break and hang like spaces.
    for (std::size_t i = start; i < end; ++i) run += chars[i].code == '\t' ? U' ' : chars[i].code;
    // Words and the spaces between them are shaped one by one: nothing shapes across a space in
    // the fonts the app uses, and single words are what the face's word cache keeps.
    glyphs.clear();
    const FontFace& face = out.StyleFace(chars[start].style);
    for (std::size_t w = 0; w < run.size();) {
      std::size_t wEnd = w + 1;
      if (!IsBreakingSpace(run[w]))
        while (wEnd < run.size() && !IsBreakingSpace(run[wEnd])) ++wEnd;
      const std::size_t first = glyphs.size();
      face.ShapeWord(std::u32string_view(run).substr(w, wEnd - w), glyphs);
      for (std::size_t g = first; g < glyphs.size(); ++g) glyphs[g].cluster += static_cast<std::uint32_t>(w);
      w = wEnd;
    }

    // Glyphs come in cluster order; each cluster covers the characters up to the next cluster's.
    std::size_t g = 0;
    while (g < glyphs.size()) {
      const std::uint32_t cluster = glyphs[g].cluster;
      std::size_t gEnd = g;
      float advance = 0;
      while (gEnd < glyphs.size() && glyphs[gEnd].cluster == cluster) advance += glyphs[gEnd++].advance;
      const std::size_t charEnd = gEnd < glyphs.size() ? glyphs[gEnd].cluster : run.size();
      if (charEnd <= cluster) {  // clusters out of order (never for left-to-right runs): drop the glyphs
        g = gEnd;
        continue;
      }
      const std::size_t first = start + cluster;
      bool space = true;
      for (std::size_t i = first; i < start + charEnd; ++i) space = space && IsBreakingSpace(chars[i].code);
      out.clusters_.push_back({static_cast<int>(first), static_cast<int>(charEnd - cluster),
                               static_cast<int>(out.glyphs_.size()), static_cast<int>(gEnd - g), advance,
                               chars[first].style, space ? ClusterKind::Space : ClusterKind::Text});
      out.glyphs_.insert(out.glyphs_.end(), glyphs.begin() + static_cast<std::ptrdiff_t>(g),
                         glyphs.begin() + static_cast<std::ptrdiff_t>(gEnd));
      g = gEnd;
    }
    start = end;
  }
  return out;
}

}  // namespace engine
