#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::Utf8 {

// The replacement character that stands for every byte that is not part of valid UTF-8.
inline constexpr char32_t Replacement = 0xFFFD;

// Decodes the code point that starts at `pos` and moves `pos` past it. Bytes that do not form a
// valid, shortest-form sequence of a Unicode scalar value decode as U+FFFD and advance one byte, so
// every input decodes to something and the decoder always moves on.
char32_t Decode(std::string_view text, std::size_t& pos);

// The number of UTF-16 code units that a code point takes (2 beyond the basic multilingual plane).
inline int Utf16Units(char32_t c) { return c >= 0x10000 ? 2 : 1; }

// The length of UTF-8 text in UTF-16 code units, as a caller that counts characters the way the
// app's character limits do sees it. Each invalid byte counts as one unit (it shows as U+FFFD).
int Utf16Length(std::string_view text);

// Appends the UTF-8 form of a code point; values that are no scalar value append U+FFFD.
void Append(std::string& out, char32_t c);

}  // namespace engine::Utf8
