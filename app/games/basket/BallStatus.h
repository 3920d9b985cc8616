#pragma once

#include "engine/values/EnumInfo.h"

namespace quor {

// The verdict on the current basket throw.
enum class BallStatus { NONE = 0, IN_BASKET = 1, OUT_BASKET = 2 };
ENGINE_ENUM_NAMES(BallStatus, "NONE", "IN_BASKET", "OUT_BASKET")

}  // namespace quor
