#pragma once

#include "engine/values/EnumInfo.h"

namespace quor {

// The popups of the profile page.
enum class ProfilePopupMode {
  ModifyIcon = 0,
  ModifyName = 1,
  DeleteProfile = 2,
  ConfirmedProfileDeletion = 3,
  Achievement = 4,
  Closed = 5,
};
ENGINE_ENUM_NAMES(ProfilePopupMode, "ModifyIcon", "ModifyName", "DeleteProfile", "ConfirmedProfileDeletion",
                  "Achievement", "Closed")

}  // namespace quor
