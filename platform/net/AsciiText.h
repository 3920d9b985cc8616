#pragma once

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace platform {

// The case rule of protocol texts (URL schemes, host names, header and parameter names), which are
// ASCII and compared without case: only A to Z change, every other byte stays as it is.
class AsciiText {
 public:
  AsciiText() = delete;

  static std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return out;
  }

  // The value of one hexadecimal digit (of a percent escape), or -1 for any other byte.
  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }
};

}  // namespace platform
