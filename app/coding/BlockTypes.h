#pragma once

#include <cstdint>

#include "engine/values/EnumInfo.h"

namespace quor {

// The kind of a block. Stored as its integer value; a stored program may hold a value outside the
// list, which the runner treats as a block without an action.
enum class BlockType : std::int32_t {
  START = 0,
  INVISIBLE = 1,
  MOVE = 2,
  LOOP = 3,
  SOUND = 4,
  LED = 5,
  ARMS = 6,
  LOOP_START = 7,
  LOOP_END = 8,
  PROGRAM = 9,
  NONE = 10,
  MEMORY_SOUND = 11,
  MEMORY_LED = 12,
  MEMORY_ARMS = 13,
  MEMORY_MOVEMENT = 14,
  USER_ARMS = 15
};

ENGINE_ENUM_NAMES(BlockType, "START", "INVISIBLE", "MOVE", "LOOP", "SOUND", "LED", "ARMS", "LOOP_START", "LOOP_END",
                  "PROGRAM", "NONE", "MEMORY_SOUND", "MEMORY_LED", "MEMORY_ARMS", "MEMORY_MOVEMENT", "USER_ARMS")

// The direction of a MOVE block; the memory directions belong to the memory variant of the screen.
enum class MovementType : std::int32_t {
  BACKWARD = 0,
  FORWARD = 1,
  LEFT = 2,
  RIGHT = 3,
  STOP = 4,
  MEMORY_BACKWARD = 5,
  MEMORY_FORWARD = 6,
  MEMORY_LEFT = 7,
  MEMORY_RIGHT = 8
};

ENGINE_ENUM_NAMES(MovementType, "BACKWARD", "FORWARD", "LEFT", "RIGHT", "STOP", "MEMORY_BACKWARD", "MEMORY_FORWARD",
                  "MEMORY_LEFT", "MEMORY_RIGHT")

// The colour variant of the LED parameter panel.
enum class LedType : std::int32_t { GREEN = 0, RED = 1 };

ENGINE_ENUM_NAMES(LedType, "GREEN", "RED")

}  // namespace quor
