/*
 * Keeps the latest text for the getter and flushes each printed line, so piped output stays
 * current.
 */
#include "app/scenes/ConsoleLabel.h"

#include <cstdio>

namespace quor {

void ConsoleLabel::Text(const std::string& text) {
  text_ = text;
  std::printf("%s%s\n", fields.prefix.c_str(), text.c_str());
  std::fflush(stdout);
  if (auto* label = fields.shown.Get()) label->Text(text);
}

}  // namespace quor
