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
};

}  // namespace platform
