#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Comparisons and case changes of UTF-8 text that give the same answers in every culture. Bytes
// that are not UTF-8 take part as U+FFFD, as they would in a decoded string.
class TextCompare {
 public:
  TextCompare() = delete;

  // Orders two texts by their UTF-16 units, as .NET's ordinal comparison does (which differs from
  // code point order only for characters past U+FFFF against U+E000 to U+FFFF). Returns -1, 0 or 1.
  static int CompareOrdinal(std::string_view a, std::string_view b);

  // The same order after mapping every character to upper case with the invariant simple case
  // mapping (.NET's OrdinalIgnoreCase). Returns -1, 0 or 1.
  static int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);
  static bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
    return CompareOrdinalIgnoreCase(a, b) == 0;
  }

  // Orders two texts ignoring case in a culture-independent dictionary order: blanks and punctuation
  // before digits, digits before letters, letters alphabetically; other characters by code point
  // after those; a text that is a prefix of another comes first. Returns -1, 0 or 1.
  static int CompareIgnoreCase(std::string_view a, std::string_view b);

  // The text with every character mapped to upper or lower case by the invariant simple case
  // mapping (Latin, Greek, Cyrillic, Armenian and full-width letters; the dotless and dotted Turkish
  // i keep their case, as in .NET's invariant culture).
  static std::string ToUpperInvariant(std::string_view text);
  static std::string ToLowerInvariant(std::string_view text);

  // One code point mapped to upper or lower case by the same mapping.
  static uint32_t ToUpper(uint32_t codePoint);
  static uint32_t ToLower(uint32_t codePoint);
};

}  // namespace engine
