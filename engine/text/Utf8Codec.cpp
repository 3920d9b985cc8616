/*
 * Decodes and encodes one code point at a time. Next moves the position forward on failure as well
 * as on success, so a caller's loop over a text ends; the position must be inside the text on
 * entry. Append writes U+FFFD for values that UTF-8 cannot carry.
 */
#include "engine/text/Utf8Codec.h"

namespace engine {

bool Utf8Codec::Next(std::string_view text, size_t& pos, uint32_t& codePoint) {
  const auto b = static_cast<unsigned char>(text[pos]);
  // On failure the caller is left with the raw byte value, which CompareIgnoreCase uses as a sort
  // key.
  codePoint = b;
  if (b < 0x80) {
    ++pos;
    return true;
  }
  size_t extra;
  uint32_t cp, minimum;
  if (b >= 0xC2 && b <= 0xDF) {
    extra = 1;
    cp = b & 0x1Fu;
    minimum = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    extra = 2;
    cp = b & 0x0Fu;
    minimum = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    extra = 3;
    cp = b & 0x07u;
    minimum = 0x10000;
  } else {
    ++pos;
    return false;
  }
  // The remaining count includes the lead byte, hence `<=`. Failures consume only one byte, so the
  // bytes after it are decoded afresh.
  if (text.size() - pos <= extra) {
    ++pos;
    return false;
  }
  for (size_t k = 1; k <= extra; ++k) {
    const auto c = static_cast<unsigned char>(text[pos + k]);
    if ((c & 0xC0u) != 0x80u) {
      ++pos;
      return false;
    }
    // E2 82 AC builds up as 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (c & 0x3Fu);
  }
  // Rejects overlong forms (E0 80 80 gives 0, below 0x800), surrogates and values past the last
  // code point, such as F4 90 80 80.
  if (cp < minimum || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) {
    ++pos;
    return false;
  }
  codePoint = cp;
  pos += extra + 1;
  return true;
}

void Utf8Codec::Append(std::string& out, uint32_t cp) {
  if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = Replacement;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace engine
