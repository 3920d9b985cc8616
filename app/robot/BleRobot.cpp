#include "app/robot/BleRobot.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"

namespace quor {

int BleRobot::RoundToInt(float value) {
  double v = static_cast<double>(value);
  if (std::isnan(v)) return 0;
  // The default rounding mode rounds to nearest with ties to even.
  double rounded = std::nearbyint(v);
  if (rounded <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  if (rounded >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

void BleRobot::SetLeftMotorSpeed(float speed) { status_.LeftMotorSpeed(RoundToInt(speed)); }
void BleRobot::SetRightMotorSpeed(float speed) { status_.RightMotorSpeed(RoundToInt(speed)); }
void BleRobot::SetFirstServoMotor(float angle) { status_.ServoMotorOneAngle(RoundToInt(angle)); }
void BleRobot::SetSecondServoMotor(float angle) { status_.ServoMotorTwoAngle(RoundToInt(angle)); }
void BleRobot::SetThirdServoMotor(float angle) { status_.ServoMotorThreeAngle(RoundToInt(angle)); }
void BleRobot::SetFourthServoMotor(float angle) { status_.ServoMotorFourAngle(RoundToInt(angle)); }

void BleRobot::SetLeftArmOffset(float angle) { status_.LeftArmOffset(static_cast<float>(RoundToInt(angle))); }
void BleRobot::SetRightArmOffset(float angle) { status_.RightArmOffset(static_cast<float>(RoundToInt(angle))); }
void BleRobot::SetLeftShoulderOffset(float angle) { status_.LeftShoulderOffset(static_cast<float>(RoundToInt(angle))); }
void BleRobot::SetRightShoulderOffset(float angle) {
  status_.RightShoulderOffset(static_cast<float>(RoundToInt(angle)));
}

void BleRobot::SetBlueLed(LedStatus led) { status_.LedBlue(led); }

void BleRobot::SetBlueLed(int led) {
  // Checked as an int: a cast to the one-byte enumeration first would wrap 259 into a valid mode.
  if (!RobotStatus::CheckLedMode(led)) return;
  status_.LedBlue(static_cast<LedStatus>(led));
}

void BleRobot::ResetStatus(bool isBlueLedTurnedOff) {
  // Servo 1 first: with a shoulder at 0 the arm interlock is off while the arms are zeroed.
  SetFirstServoMotor(0);
  SetSecondServoMotor(0);
  SetThirdServoMotor(0);
  SetFourthServoMotor(0);
  SetLeftMotorSpeed(0);
  SetRightMotorSpeed(0);
  if (isBlueLedTurnedOff) SetBlueLed(LedStatus::Off);
}

void BleRobot::Describe(engine::PropertyTableBuilder<BleRobot>& table) {
  table.Base<Lumard::Binding::BindableSingleton<BleRobot>>();
  table.Add("IsConnected", &BleRobot::IsConnected);
  table.Add("IsSearching", &BleRobot::IsSearching);
}

}  // namespace quor
