/*
 * Rebuilds the visible text from its code points and measures it in UTF-16 units, where U+1F600
 * counts as two.
 */
#include "engine/font/ParsedText.h"

#include "engine/font/Utf8.h"

namespace engine {

std::string ParsedText::PlainText() const {
  std::string out;
  out.reserve(characters.size());
  for (const auto& c : characters) Utf8::Append(out, c.code);
  return out;
}

int ParsedText::Utf16Length() const {
  int units = 0;
  for (const auto& c : characters) units += Utf8::Utf16Units(c.code);
  return units;
}

}  // namespace engine
