#pragma once

#include <cstdint>

#include "engine/values/EnumInfo.h"

namespace quor {

// The blue LED's mode, as byte 1 of the command frame carries it.
enum class LedStatus : uint8_t { Off = 0, On = 1, Flash = 2, Fade = 3 };

ENGINE_ENUM_NAMES(LedStatus, "Off", "On", "Flash", "Fade")

}  // namespace quor
