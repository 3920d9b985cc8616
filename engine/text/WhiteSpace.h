#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// White space as .NET counts it: the Unicode space separators, the line and paragraph separators,
// the controls from U+0009 to U+000D and U+0085.
class WhiteSpace {
 public:
  WhiteSpace() = delete;

  static bool IsWhiteSpace(uint32_t codePoint);
  // Whether UTF-8 text is empty or white space only; bytes that are not UTF-8 count as other text.
  static bool IsBlank(std::string_view text);
};

}  // namespace engine
