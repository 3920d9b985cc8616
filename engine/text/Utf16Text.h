#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// UTF-8 text measured and cut in UTF-16 units, where the app counts characters the way the phone
// platform's strings do (an emoji outside the basic plane counts two). A byte that is not UTF-8
// counts as one unit, as the U+FFFD that decoding would make of it.
class Utf16Text {
 public:
  Utf16Text() = delete;

  // The number of UTF-16 units of the text.
  static size_t Length(std::string_view utf8);

  // The units from `start`, `length` of them, as UTF-8; nothing when the range reaches past the end.
  // A surrogate pair cut in half leaves U+FFFD for its half, as converting such a string back to
  // UTF-8 does.
  static std::optional<std::string> Substring(std::string_view utf8, size_t start, size_t length);
  // The units from `start` to the end; nothing when `start` is past the end.
  static std::optional<std::string> Substring(std::string_view utf8, size_t start);

  // The byte offset in the UTF-8 text where UTF-16 unit `index` begins (the end for an index at or
  // past the end; inside a pair, the start of the pair).
  static size_t Utf8Offset(std::string_view utf8, size_t index);
};

}  // namespace engine
