/*
 * Turns the two pose enums into text; a value that matches no case falls through its switch and
 * comes back as its number, so 7 gives "7".
 */
#include "app/robot/pose/RunningMode.h"

namespace quor {

std::string RunningModeName(RunningMode mode) {
  switch (mode) {
    case RunningMode::Async: return "Async";
    case RunningMode::Sync: return "Sync";
  }
  return std::to_string(static_cast<int>(mode));
}

std::string ModelComplexityName(ModelComplexity complexity) {
  switch (complexity) {
    case ModelComplexity::Lite: return "Lite";
    case ModelComplexity::Full: return "Full";
    case ModelComplexity::Heavy: return "Heavy";
  }
  return std::to_string(static_cast<int>(complexity));
}

}  // namespace quor
