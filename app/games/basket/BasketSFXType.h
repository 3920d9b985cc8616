#pragma once

#include "engine/values/EnumInfo.h"

namespace quor {

// The basket game's sounds.
enum class BasketSFXType { BasketMissed = 0, BasketHit = 1, FastSwingThrow = 2 };
ENGINE_ENUM_NAMES(BasketSFXType, "BasketMissed", "BasketHit", "FastSwingThrow")

}  // namespace quor
