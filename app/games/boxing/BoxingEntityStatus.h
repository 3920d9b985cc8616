/*
 * Names the states a fighter can be in, by which a hit on it is resolved, and registers their text
 * names in order.
 */
#pragma once

#include "engine/values/EnumInfo.h"

namespace Morvane::Quor::Boxing {

// What a fighter is doing.
enum class BoxingEntityStatus {
  None = 0,
  LeftParry = 1,
  RightParry = 2,
  LeftHit = 3,
  RightHit = 4,
  SuperHit = 5,
  BothParry = 6,
  Stunned = 7,
  Recovery = 8,
};
ENGINE_ENUM_NAMES(BoxingEntityStatus, "None", "LeftParry", "RightParry", "LeftHit", "RightHit", "SuperHit", "BothParry",
                  "Stunned", "Recovery")

}  // namespace Morvane::Quor::Boxing
