#pragma once

#include "engine/values/EnumInfo.h"

namespace Morvane::Quor::Boxing {

// Where the boxing scene stands; the fighters accept actions only while Playing.
enum class BoxingSceneStatus {
  None = 0,       // leaving the scene
  Popup = 1,      // the ready view is open before the first match
  Countdown = 2,  // transition and countdown before play
  Playing = 3,    // the match runs
  TimesUp = 4,    // the game is over and the result shows
  Lost = 5,       // the user's fighter was knocked out; TimesUp follows in the same step
};
ENGINE_ENUM_NAMES(BoxingSceneStatus, "None", "Popup", "Countdown", "Playing", "TimesUp", "Lost")

}  // namespace Morvane::Quor::Boxing
