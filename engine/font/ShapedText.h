#pragma once

#include <string_view>
#include <vector>

#include "engine/font/FontFace.h"
#include "engine/font/ParsedText.h"

namespace engine {

class FontLibrary;

// What a cluster is to line breaking.
enum class ClusterKind : std::uint8_t {
  Text,       // breaks only by character, when a word is longer than a line
  Space,      // a break opportunity; hangs past the end of a line
  LineBreak,  // ends its line
};

// The smallest piece of text that layout places: one or more characters shaped into zero or more
// glyphs (a ligature is one cluster of several characters).
struct ShapedCluster {
  int firstChar = 0;
  int charCount = 0;
  int firstGlyph = 0;
  int glyphCount = 0;
  // The advance in ems of the cluster's own size (after subscript or superscript scaling).
  float advance = 0;
  // The style of its first character.
  int style = 0;
  ClusterKind kind = ClusterKind::Text;
};

// A parsed text shaped by HarfBuzz, independent of size: each run of one face is shaped as a whole,
// so kerning and ligatures hold across colour, size and link changes.
class ShapedText {
 public:
  // Shapes every character of `text` in the faces its styles ask for from `fonts`.
  static ShapedText Shape(const ParsedText& text, FontLibrary& fonts, std::string_view family);

  const std::vector<ShapedCluster>& Clusters() const { return clusters_; }
  const std::vector<ShapedGlyph>& Glyphs() const { return glyphs_; }
  // The face of each style of the parsed text.
  FontFace& StyleFace(int style) const { return *styleFaces_[static_cast<std::size_t>(style)]; }

 private:
  std::vector<ShapedCluster> clusters_;
  std::vector<ShapedGlyph> glyphs_;
  std::vector<FontFace*> styleFaces_;
};

}  // namespace engine
