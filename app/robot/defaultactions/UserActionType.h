#pragma once

#include "engine/values/EnumInfo.h"

namespace quor {

// The group a built-in move is filed under in block coding and on the real-time screen; also a
// parameter of the blocks that pick a move.
enum class UserActionType { BASKETBALL = 0, BOXING = 1, GOLF = 2, OTHER = 3 };

ENGINE_ENUM_NAMES(UserActionType, "BASKETBALL", "BOXING", "GOLF", "OTHER")

}  // namespace quor
