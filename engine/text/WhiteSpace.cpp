/*
 * Tests code points against fixed ranges and decodes UTF-8 text one code point at a time, stopping
 * at the first that is not white space.
 */
#include "engine/text/WhiteSpace.h"

#include "engine/text/Utf8Codec.h"

namespace engine {

bool WhiteSpace::IsWhiteSpace(uint32_t c) {
  // Below U+0020 only tab through carriage return count, so a NUL is not white space.
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  switch (c) {
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000: return true;
    default: return c >= 0x2000 && c <= 0x200A;
  }
}

bool WhiteSpace::IsBlank(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    uint32_t c = 0;
    if (!Utf8Codec::Next(text, pos, c) || !IsWhiteSpace(c)) return false;
  }
  return true;
}

}  // namespace engine
