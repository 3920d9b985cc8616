#pragma once

#include "engine/values/EnumInfo.h"

namespace quor {

// The kind of popup a mini-game shows; the popup's view arranges its lines by it.
enum class GameIndex {
  BASKET = 0,
  BOXE = 1,
  GOLF = 2,
  PAUSE = 3,
  INFO = 4,
  EXIT = 5,
  GOLF_SUCCESS = 6,
  GOLF_FAIL = 7,
};
ENGINE_ENUM_NAMES(GameIndex, "BASKET", "BOXE", "GOLF", "PAUSE", "INFO", "EXIT", "GOLF_SUCCESS", "GOLF_FAIL")

}  // namespace quor
