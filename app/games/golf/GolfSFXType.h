/*
 * Numbers the golf sounds that GolfSFXManager turns into clips and gives each a name.
 */
#pragma once

#include "engine/values/EnumInfo.h"

namespace quor {

// The golf game's sounds.
enum class GolfSFXType {
  GolfBallWeakHit = 0,
  GolfBallStrongHit = 1,
  GolfBallTapIntoCup = 2,
  GolfBallHitObstacle = 3,
  GolfGameLost = 4,
  GolfGameWon = 5,
};
// The names stand in the order of the values from 0, so a new sound needs its name at the matching
// place.
ENGINE_ENUM_NAMES(GolfSFXType, "GolfBallWeakHit", "GolfBallStrongHit", "GolfBallTapIntoCup", "GolfBallHitObstacle",
                  "GolfGameLost", "GolfGameWon")

}  // namespace quor
