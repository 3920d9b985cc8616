/*
 * Moves one arm of the robot by a fixed step per press, the arm and the direction being chosen by
 * the setting; without a control the press moves nothing.
 */
#include "app/shell/calibration/CalibrationButton.h"

#include "app/robot/control/QuorControlManager.h"
#include "app/shell/calibration/CalibrationManager.h"

namespace quor {

void CalibrationButton::OnCalibrationButtonPressed() {
  IQuorControl* control = QuorControlManager::FindControlFor("CalibrationButton");
  if (!control) return;
  const float step = CalibrationManager::kStepDegrees;
  switch (fields.calibrationSetting) {
    // Each press starts from the control's current angle, so presses add up: with a step of 8.5,
    // two from 90 give 107.
    case CalibrationSetting::RIGHT_ARM_PLUS: control->RightArmAngle(control->RightArmAngle() + step); break;
    case CalibrationSetting::RIGHT_ARM_MINUS: control->RightArmAngle(control->RightArmAngle() - step); break;
    case CalibrationSetting::LEFT_ARM_PLUS: control->LeftArmAngle(control->LeftArmAngle() + step); break;
    case CalibrationSetting::LEFT_ARM_MINUS: control->LeftArmAngle(control->LeftArmAngle() - step); break;
  }
}

}  // namespace quor
