#pragma once

#include "engine/values/EnumInfo.h"

namespace quor {

// The pages of the robot-connection popup.
enum class ConnectionContent {
  CONNESSION_START = 0,
  CONNESSION_INFO = 1,
  CONNESSION_ATTEMPT = 2,
  CONNESSION_FAIL = 3,
  CONNESSION_DONE = 4,
};
ENGINE_ENUM_NAMES(ConnectionContent, "CONNESSION_START", "CONNESSION_INFO", "CONNESSION_ATTEMPT", "CONNESSION_FAIL",
                  "CONNESSION_DONE")

}  // namespace quor
