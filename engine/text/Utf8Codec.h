#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Reading and writing single code points of UTF-8 text.
class Utf8Codec {
 public:
  // The code point U+FFFD that stands for bytes that are not UTF-8.
  static constexpr uint32_t Replacement = 0xFFFD;

  Utf8Codec() = delete;

  // Reads the code point at `pos` and moves past it. A byte that starts no well-formed sequence (a
  // stray continuation byte, an overlong form, a surrogate, a value past U+10FFFF, a cut sequence)
  // is skipped alone and gives false, with `codePoint` set to that byte's value.
  static bool Next(std::string_view text, size_t& pos, uint32_t& codePoint);

  // Appends the UTF-8 form of a code point; surrogates and values past U+10FFFF become U+FFFD.
  static void Append(std::string& out, uint32_t codePoint);

  // How many UTF-16 units a code point takes: 2 above U+FFFF, else 1.
  static size_t Utf16Units(uint32_t codePoint) { return codePoint > 0xFFFF ? 2 : 1; }
};

}  // namespace engine
