#pragma once

#include "engine/values/EnumInfo.h"

namespace quor {

// The sign-in state that the profile views show.
enum class ProfileMode { SignedIn = 0, UnsignedIn = 1, None = 2 };
ENGINE_ENUM_NAMES(ProfileMode, "SignedIn", "UnsignedIn", "None")

}  // namespace quor
