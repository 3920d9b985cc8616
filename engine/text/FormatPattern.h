#pragma once

#include <string>
#include <string_view>

namespace engine {

// The tokens that date, time and time-span patterns share.
class FormatPattern {
 public:
  FormatPattern() = delete;

  // How many times the character at `i` repeats from there (at least once).
  static int RepeatCount(std::string_view pattern, size_t i);

  // Reads the quoted literal whose opening quote is at `i` (a "\" inside it escapes the next
  // character) into `literal`, and returns the length of the whole token with its quotes, or 0 when
  // the quote is never closed.
  static size_t ReadQuoted(std::string_view pattern, size_t i, std::string& literal);
};

}  // namespace engine
