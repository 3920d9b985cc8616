#pragma once

#include "engine/values/EnumInfo.h"

namespace quor {

// The golf scene's sections: its panels show by the current one.
enum class GolfSection {
  NONE = 0,
  GOLF_MENU = 1,
  GOLF_LEVELS = 2,
  GOLF_COURSE = 3,
};
ENGINE_ENUM_NAMES(GolfSection, "NONE", "GOLF_MENU", "GOLF_LEVELS", "GOLF_COURSE")

}  // namespace quor
