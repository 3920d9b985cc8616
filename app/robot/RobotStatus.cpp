#include "app/robot/RobotStatus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace quor {

namespace {

constexpr uint8_t kHeader = 0xA5;
constexpr int kMaxWheelMagnitude = 3;
constexpr int kShoulderMin = -60;
constexpr int kShoulderMax = 77;
constexpr int64_t kServoRange = 340;  // 0..340 degrees of travel, the servo's zero at 170
constexpr int64_t kServoZero = 170;
constexpr double kDegreesPerStep = 8.5;

// Offsets are bounded far beyond any sum that can matter: an arm angle is any int (up to 2^31 in
// size), and a huge offset that compensates a huge angle must give the same byte as the exact sum.
// With both within 2^33 the sum stays exact in 64 bits.
constexpr double kOffsetBound = 8589934592.0;  // 2^33

// An offset as the whole number of degrees that enters a servo byte (truncated). Offsets are whole
// numbers when they come through the transport's setters; one set directly may be anything, so NaN
// counts as 0 and the value is bounded so that the conversion to an integer stays defined.
int64_t WholeOffset(float offset) {
  if (std::isnan(offset)) return 0;
  double bounded = std::clamp(static_cast<double>(offset), -kOffsetBound, kOffsetBound);
  return static_cast<int64_t>(std::trunc(bounded));
}

// The position step of a servo position x in degrees (0 at one end of the travel): x / 8.5, rounded.
// For a whole x, 2x / 17 is never half-way, so no tie arises.
uint8_t ServoStep(int64_t x) {
  x = std::clamp<int64_t>(x, 0, kServoRange);
  return static_cast<uint8_t>(std::lround(static_cast<double>(x) / kDegreesPerStep));
}

}  // namespace

RobotStatus::RobotStatus() { SetFixedBytes(); }

void RobotStatus::SetFixedBytes() {
  command[0] = kHeader;
  for (size_t k = 0; k < 10; ++k) command[10 + k] = static_cast<uint8_t>(5 + 17 * k);
}

void RobotStatus::EncodeWheel(int value, size_t directionByte, uint8_t forwardCode, uint8_t backwardCode) {
  if (value == 0) {
    command[directionByte] = 0;
    command[directionByte + 1] = 0;
    return;
  }
  command[directionByte] = value > 0 ? forwardCode : backwardCode;
  // The magnitude in 64 bits: the lowest int has no positive counterpart.
  int64_t magnitude = std::abs(static_cast<int64_t>(value));
  command[directionByte + 1] = static_cast<uint8_t>(std::min<int64_t>(magnitude, kMaxWheelMagnitude));
}

void RobotStatus::RightMotorSpeed(int value) {
  _rightMotorSpeed = value;
  EncodeWheel(value, 2, 1, 2);
}

void RobotStatus::LeftMotorSpeed(int value) {
  _leftMotorSpeed = value;
  EncodeWheel(value, 4, 2, 1);
}

void RobotStatus::ServoMotorOneAngle(int value) {
  _servoMotorOneAngle = std::clamp(value, kShoulderMin, kShoulderMax);
  command[6] = ServoStep(_servoMotorOneAngle + WholeOffset(_rightShoulderOffset) + kServoZero);
}

void RobotStatus::ServoMotorFourAngle(int value) {
  _servoMotorFourAngle = std::clamp(value, kShoulderMin, kShoulderMax);
  command[9] = ServoStep(kServoZero - _servoMotorFourAngle - WholeOffset(_leftShoulderOffset));
}

void RobotStatus::ServoMotorTwoAngle(int value) {
  // Arm interlock: with both shoulders raised, the right arm may not swing into the left arm's way.
  if (_servoMotorOneAngle != 0 && _servoMotorFourAngle != 0) {
    if (_servoMotorThreeAngle >= 35) {
      value = std::clamp(value, -25, 170);
    } else if (_servoMotorThreeAngle < 0) {
      value = std::clamp(value, 0, 170);
    }
  }
  _servoMotorTwoAngle = value;
  command[7] = ServoStep(kServoZero - static_cast<int64_t>(value) - WholeOffset(_rightArmOffset));
  ServoMotorOneAngle(_servoMotorOneAngle);
}

void RobotStatus::ServoMotorThreeAngle(int value) {
  // The same rule seen from the left arm, on the right arm's mirrored angle.
  if (_servoMotorOneAngle != 0 && _servoMotorFourAngle != 0) {
    if (_servoMotorTwoAngle <= -35) {
      value = std::clamp(value, -25, 170);
    } else if (_servoMotorTwoAngle > 0) {
      value = std::clamp(value, 0, 170);
    }
  }
  _servoMotorThreeAngle = value;
  command[8] = ServoStep(static_cast<int64_t>(value) + WholeOffset(_leftArmOffset) + kServoZero);
  ServoMotorFourAngle(_servoMotorFourAngle);
}

bool RobotStatus::CheckLedMode(int mode) {
  if (mode >= static_cast<int>(LedStatus::Off) && mode <= static_cast<int>(LedStatus::Fade)) return true;
  engine::Log::Warning("RobotStatus: LED mode {} is not a mode of the robot; the LED stays as it is.", mode);
  return false;
}

void RobotStatus::LedBlue(LedStatus value) {
  // Every path to the LED ends here, also casts of any number to the enumeration.
  if (!CheckLedMode(static_cast<int>(value))) return;
  _ledBlue = value;
  command[1] = static_cast<uint8_t>(value);
}

}  // namespace quor
