/*
 * Both scanners read forward from `i`, which must lie inside the pattern, and keep no state
 * between calls.
 */
#include "engine/text/FormatPattern.h"

namespace engine {

int FormatPattern::RepeatCount(std::string_view pattern, size_t i) {
  size_t j = i;
  while (j < pattern.size() && pattern[j] == pattern[i]) ++j;
  return static_cast<int>(j - i);
}

size_t FormatPattern::ReadQuoted(std::string_view pattern, size_t i, std::string& literal) {
  const char quote = pattern[i];
  size_t at = i + 1;
  while (at < pattern.size() && pattern[at] != quote) {
    if (pattern[at] == '\\' && ++at >= pattern.size()) return 0;
    literal.push_back(pattern[at++]);
  }
  // For `'ab'` at 0 the scan stops at 3, giving 4.
  return at < pattern.size() ? at + 1 - i : 0;
}

}  // namespace engine
