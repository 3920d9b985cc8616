#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

// Where a character sits relative to the baseline.
enum class ScriptPosition : std::uint8_t { Normal, Subscript, Superscript };

// How a stretch of characters looks, as the label's settings and the tags around it make it.
struct CharacterStyle {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strikethrough = false;
  ScriptPosition script = ScriptPosition::Normal;
  // The font size in the label's units before subscript or superscript scaling.
  float size = 0;
  // The colour a tag set; none means the label's own colour.
  std::optional<engine::Color> color;
  // The alpha of the innermost alpha tag in force (1 when none is).
  float alpha = 1;
  // The index of the link the characters belong to in ParsedText::links, or -1.
  int link = -1;

  bool operator==(const CharacterStyle&) const = default;
};

// One visible character of a parsed text.
struct ParsedCharacter {
  // The code point; '\n' stands for every line break (a newline or a br tag).
  char32_t code = 0;
  // The index of its style in ParsedText::styles.
  int style = 0;
  // Where it came from in the source text, in UTF-16 units: an escaped bracket or a br tag covers
  // several source units with one character.
  int sourceIndex = 0;
  int sourceLength = 0;
};

// A text as shown: its visible characters with their styles, without the tags that set them.
struct ParsedText {
  std::vector<ParsedCharacter> characters;
  std::vector<CharacterStyle> styles;
  std::vector<std::string> links;

  // The visible text in UTF-8, with "\n" for each line break.
  std::string PlainText() const;
  // The visible text's length in UTF-16 units.
  int Utf16Length() const;
};

}  // namespace engine
