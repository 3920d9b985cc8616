/*
 * Measures and cuts UTF-8 text by walking it one character at a time and adding up the UTF-16
 * units each would take. All the methods count an undecodable byte as one unit, so their indexes
 * agree with each other. Each call scans from the start of the text, so its cost grows with the
 * text's length.
 */
#include "engine/text/Utf16Text.h"

#include "engine/text/Utf8Codec.h"

namespace engine {

size_t Utf16Text::Length(std::string_view utf8) {
  size_t units = 0;
  for (size_t pos = 0; pos < utf8.size();) {
    uint32_t cp;
    bool valid = Utf8Codec::Next(utf8, pos, cp);
    units += valid ? Utf8Codec::Utf16Units(cp) : 1;
  }
  return units;
}

std::optional<std::string> Utf16Text::Substring(std::string_view utf8, size_t start, size_t length) {
  const size_t total = Length(utf8);
  // Comparing against `total - start` avoids the overflow that `start + length` could have with
  // huge arguments.
  if (start > total || length > total - start) return std::nullopt;
  const size_t end = start + length;
  std::string out;
  // Without this return, an empty range inside a pair would still write U+FFFD.
  if (length == 0) return out;
  size_t unit = 0;
  for (size_t pos = 0; pos < utf8.size() && unit < end;) {
    const size_t from = pos;
    uint32_t cp;
    const bool valid = Utf8Codec::Next(utf8, pos, cp);
    const size_t units = valid ? Utf8Codec::Utf16Units(cp) : 1;
    // In "a😀b" the emoji covers units [1, 3), so a cut of 2 units from 2 gives U+FFFD and then
    // "b".
    const size_t first = unit, last = unit + units;  // this character covers units [first, last)
    unit = last;
    if (last <= start) continue;
    if (!valid) {
      Utf8Codec::Append(out, Utf8Codec::Replacement);
    } else if (first >= start && last <= end) {
      out.append(utf8.substr(from, pos - from));
    } else {
      Utf8Codec::Append(out, Utf8Codec::Replacement);  // half of a pair
    }
  }
  return out;
}

std::optional<std::string> Utf16Text::Substring(std::string_view utf8, size_t start) {
  const size_t total = Length(utf8);
  if (start > total) return std::nullopt;
  return Substring(utf8, start, total - start);
}

size_t Utf16Text::Utf8Offset(std::string_view utf8, size_t index) {
  size_t unit = 0, pos = 0;
  while (pos < utf8.size()) {
    size_t next = pos;
    uint32_t cp;
    const bool valid = Utf8Codec::Next(utf8, next, cp);
    const size_t units = valid ? Utf8Codec::Utf16Units(cp) : 1;
    // Index 2 in "a😀" falls inside the emoji, as 1 + 2 > 2, so its byte offset 1 is returned.
    if (unit + units > index) return pos;
    unit += units;
    pos = next;
  }
  return pos;
}

}  // namespace engine
