#pragma once

#include "engine/values/EnumInfo.h"

namespace quor {

// The sections of the home page.
enum class MenuSections {
  Home = 0,
  Calibration = 1,
  RealTimeSelection = 2,
  Profile = 3,
  ProfilePage = 4,
  GamesSelection = 5
};
ENGINE_ENUM_NAMES(MenuSections, "Home", "Calibration", "RealTimeSelection", "Profile", "ProfilePage", "GamesSelection")

}  // namespace quor
