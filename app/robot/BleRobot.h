#pragma once

#include "app/foundation/binding/BindableSingleton.h"
#include "app/robot/LedStatus.h"
#include "app/robot/RobotStatus.h"
#include "engine/values/PropertyTable.h"

namespace quor {

// The app's link to the robot and the owner of its one command frame. This part holds the frame and
// the actuator setters that round callers' floats into it; the Bluetooth LE connection that writes
// the frame builds on it.
class BleRobot : public Lumard::Binding::BindableSingleton<BleRobot> {
 public:
  // The command frame; read-only from outside, changed through the setters below.
  const RobotStatus& Status() const { return status_; }

  // Each setter rounds its argument to the nearest whole number, ties to even, in double precision,
  // and passes it to the frame.
  void SetLeftMotorSpeed(float speed);
  void SetRightMotorSpeed(float speed);
  // Right shoulder.
  void SetFirstServoMotor(float angle);
  // Right arm.
  void SetSecondServoMotor(float angle);
  // Left arm.
  void SetThirdServoMotor(float angle);
  // Left shoulder.
  void SetFourthServoMotor(float angle);

  // Calibration offsets, stored as whole numbers; they enter the frame when the servo is next set.
  void SetLeftArmOffset(float angle);
  void SetRightArmOffset(float angle);
  void SetLeftShoulderOffset(float angle);
  void SetRightShoulderOffset(float angle);

  void SetBlueLed(LedStatus led);
  // The LED mode by its number; a number that names no mode is logged and leaves the LED as it is.
  void SetBlueLed(int led);

  // The rest pose: servos 1 to 4 to 0 (each re-encoded with its offset), both wheels stopped, and
  // the LED off only when isBlueLedTurnedOff is true.
  void ResetStatus(bool isBlueLedTurnedOff);

  // Rounds half to even in double precision. NaN gives 0 and values beyond the int range saturate,
  // so no float reaches the frame as an undefined conversion.
  static int RoundToInt(float value);

  ENGINE_DESCRIBED(BleRobot)

 protected:
  // Start-up puts the frame into the rest pose with the LED off, before anything is written.
  void OnStart() override;

 private:
  RobotStatus status_;
};

}  // namespace quor
