/*
 * Walks the bytes once from the front: the lead byte fixes how many continuation bytes must
 * follow, their payload bits build the code point, and range checks on the finished value reject
 * the forms that the byte patterns alone let through.
 */
#include "engine/serialization/Utf8.h"

#include <cstdint>

namespace engine {

bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    const std::uint8_t b = p[i];
    if (b < 0x80) {
      ++i;
      continue;
    }
    std::size_t extra;
    std::uint32_t cp;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1;
      cp = b & 0x1Fu;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2;
      cp = b & 0x0Fu;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3;
      cp = b & 0x07u;
    } else {
      return false;  // A continuation byte, an overlong lead (C0, C1) or a lead past U+10FFFF.
    }
    // The sequence needs extra + 1 bytes from i on, so one cut off by the end of the text fails
    // before any read past it.
    if (n - i <= extra) return false;
    for (std::size_t k = 1; k <= extra; ++k) {
      const std::uint8_t c = p[i + k];
      if ((c & 0xC0u) != 0x80u) return false;
      cp = (cp << 6) | (c & 0x3Fu);
    }
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return false;  // Overlong.
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;                                // Surrogate.
    if (cp > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace engine
