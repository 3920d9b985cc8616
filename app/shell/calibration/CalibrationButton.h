#pragma once

#include "engine/scene/Component.h"
#include "engine/values/EnumInfo.h"

namespace quor {

// An older stand-alone control that nudges one arm by one calibration step, outside the wizard and
// without its limits; nothing is stored.
class CalibrationButton : public engine::Component {
 public:
  enum class CalibrationSetting { RIGHT_ARM_PLUS = 0, RIGHT_ARM_MINUS = 1, LEFT_ARM_PLUS = 2, LEFT_ARM_MINUS = 3 };

  struct Fields {
    CalibrationSetting calibrationSetting = CalibrationSetting::RIGHT_ARM_PLUS;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(CalibrationButton, fields)

  // Adds +8.5 or -8.5 degrees to the chosen arm's angle.
  void OnCalibrationButtonPressed();
};

ENGINE_ENUM_NAMES(CalibrationButton::CalibrationSetting, "RIGHT_ARM_PLUS", "RIGHT_ARM_MINUS", "LEFT_ARM_PLUS",
                  "LEFT_ARM_MINUS")

}  // namespace quor
