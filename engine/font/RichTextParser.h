#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/font/FontStyles.h"
#include "engine/font/ParsedText.h"
#include "engine/math/Color.h"

namespace engine {

// Turns a label's text into its visible characters and their styles.
//
// Tags (names in any case): <b>, <i>, <u>, <s> (strikethrough), <sub>, <sup>, <color=VALUE> with a
// colour name or #RRGGBB / #RRGGBBAA, <size=VALUE> with absolute pixels ("24" or "24px"), a relative
// step ("+4", "-4") or a percentage ("150%") of the size around it, <alpha=#AA>, <link="id"> (or
// <link=id>), <br> (also <br/>) for a line break and <noparse>...</noparse>, whose content shows as
// written. Each tag has its closing form except br; a closing tag ends the innermost open tag of its
// kind, and tags left open run to the end. "&lt;" and "&gt;" show as angle brackets. Every tag that
// is malformed, unknown or closes nothing shows as plain text, so no input is lost or refused.
// Newlines (LF, CR LF or CR) break lines; other control characters are dropped.
class RichTextParser {
 public:
  struct Options {
    // Off: the text shows exactly as written, tags and escapes included.
    bool richText = true;
    // The size that characters outside size tags have, in the label's units.
    float fontSize = 36;
    // The label's own styles, which every character has.
    FontStyles style = FontStyles::Normal;
  };

  // The largest size a size tag can reach; larger ones are clamped with a warning in the log.
  static constexpr float MaxTagSize = 4096;
  // A '<' more than this many bytes away from its '>' starts no tag.
  static constexpr int MaxTagLength = 256;

  // Parses UTF-8 text (invalid bytes show as U+FFFD).
  static ParsedText Parse(std::string_view text, const Options& options);
  // A rich text that shows exactly the characters of `plain`, its angle brackets and escapes included:
  // for text a user typed (a profile name) that is placed among texts with tags, so that it can
  // neither add tags nor close them. Every '<' becomes "&lt;" and every run between them is wrapped
  // in noparse, which keeps a typed "&lt;" as written; empty text stays empty.
  static std::string Escape(std::string_view plain);
  // Parses a colour as the color tag takes it: a name, or '#' and six or eight hexadecimal digits.
  static std::optional<engine::Color> ParseColor(std::string_view value);
  // Parses a size tag's value against the size around it; none when it is malformed.
  static std::optional<float> ParseSize(std::string_view value, float current);
};

}  // namespace engine
