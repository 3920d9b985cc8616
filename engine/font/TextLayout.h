#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/font/FontFace.h"
#include "engine/font/ParsedText.h"
#include "engine/font/ShapedText.h"
#include "engine/font/TextFormat.h"
#include "engine/math/Vector2.h"

namespace engine {

// How to lay a text out in a box whose size is given in pixels.
struct TextLayoutSettings : TextFormat {
  // Pixels per label unit (the canvas's scale factor): glyphs are laid out and drawn at
  // size x pixelsPerUnit pixels.
  float pixelsPerUnit = 1;
  float width = 0;
  float height = 0;
};

// A text placed in a box: glyphs to draw, decorations, lines, and per character its caret
// positions and hit box. Coordinates are pixels from the box's upper-left corner with y pointing
// down. Lines break at spaces (which hang past the line end) and, for a word longer than a line,
// between characters; newlines always break.
class TextLayout {
 public:
  // Boxes and sizes are kept within these limits (with a warning), so that absurd input stays sane.
  static constexpr float MaxExtent = 1e6f;
  static constexpr float MaxLineSpacing = 100;

  struct Glyph {
    FontFace* face = nullptr;
    std::uint32_t index = 0;
    float pixelSize = 0;
    Vector2 origin;  // the pen position on the baseline
    int style = 0;   // for its colour
  };
  struct Character {
    int line = 0;
    float left = 0, right = 0;  // caret positions before and after it
    float top = 0, bottom = 0;  // its hit box, from its own ascent and descent
    int utf16Index = 0;         // in the visible text
    int utf16Units = 1;
    int link = -1;
    bool lineBreak = false;
    bool visible = true;  // false when overflow hides it
  };
  struct Line {
    int firstChar = 0, endChar = 0;  // characters [first, end), the line break included
    int utf16Start = 0;
    float baseline = 0, ascent = 0, descent = 0;
    float left = 0, width = 0;  // where the text starts, and its width without trailing spaces
    bool visible = true;
  };
  // An underline or a strikethrough under (or through) a stretch of one style.
  struct Decoration {
    float left = 0, right = 0, y = 0, thickness = 0;
    int style = 0;
    bool strikethrough = false;
  };

  // Lays out a shaped text. Settings outside their sense (NaN, negative, beyond the limits) are
  // replaced by the nearest sane value, and each replacement adds a line to `warnings`.
  static TextLayout Build(const ParsedText& text, const ShapedText& shaped, const TextLayoutSettings& settings,
                          std::vector<std::string>* warnings = nullptr);

  const std::vector<Glyph>& Glyphs() const { return glyphs_; }
  // One entry per parsed character, in the same order.
  const std::vector<Character>& Characters() const { return characters_; }
  const std::vector<Line>& Lines() const { return lines_; }
  const std::vector<Decoration>& Decorations() const { return decorations_; }
  // The font size the text was laid out at, after auto-size.
  float FontSize() const { return fontSize_; }
  // The width of the widest shown line and the height of the shown lines, in pixels (0 x 0 for an
  // empty text).
  Vector2 Size() const { return size_; }
  // Whether overflow hid any character.
  bool Truncated() const { return truncated_; }

  // The link index (ParsedText::links) of the shown character whose box holds the point, or -1.
  int LinkAt(Vector2 point) const;
  // The caret before the character at a UTF-16 index of the visible text (clamped to the text):
  // its x, and the top and bottom of its line.
  struct Caret {
    float x = 0, top = 0, bottom = 0;
    int line = 0;
  };
  Caret CaretAt(int utf16Index) const;
  // The UTF-16 index of the caret position nearest to a point, on the shown line nearest to it.
  int CaretIndexAt(Vector2 point) const;

 private:
  friend class TextLayoutBuilder;

  std::vector<Glyph> glyphs_;
  std::vector<Character> characters_;
  std::vector<Line> lines_;
  std::vector<Decoration> decorations_;
  float fontSize_ = 0;
  Vector2 size_;
  bool truncated_ = false;
  int utf16Length_ = 0;
};

}  // namespace engine
