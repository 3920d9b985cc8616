#include "app/scenes/ConsoleLabel.h"

#include <cstdio>

namespace quor {

void ConsoleLabel::Text(const std::string& text) {
  text_ = text;
  std::printf("%s%s\n", prefix.c_str(), text.c_str());
  std::fflush(stdout);
}

}  // namespace quor
