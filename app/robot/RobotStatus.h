#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "app/robot/LedStatus.h"

namespace quor {

// The robot's 20-byte command frame with its encoders. The app never reads anything back from the
// robot: this frame is the wanted state of wheels, arm servos and LED, and every setter encodes its
// value into its own bytes at once, in place. The transport writes the whole array as it stands.
//
// Layout: 0 header 0xA5; 1 LED mode; 2..3 right wheel direction (1 forward, 2 backward) and
// magnitude; 4..5 left wheel direction (2 forward, 1 backward: mirrored motor) and magnitude;
// 6 right shoulder, 7 right arm, 8 left arm, 9 left shoulder as position steps of 8.5 degrees
// (0..40, 20 at the servo's zero); 10..19 a fixed tail 5 + 17k.
class RobotStatus {
 public:
  static constexpr size_t kFrameLength = 20;
  using Frame = std::array<uint8_t, kFrameLength>;

  // A frame of zeros with the header and the tail; servo bytes stay 0 until an angle is set.
  RobotStatus();

  // The frame itself (not a copy), for the transport's write.
  const Frame& BleCommandArray() const { return command; }

  int RightMotorSpeed() const { return _rightMotorSpeed; }
  // Stores the speed unclamped and encodes direction and a magnitude of at most 3 into bytes 2..3.
  void RightMotorSpeed(int value);
  int LeftMotorSpeed() const { return _leftMotorSpeed; }
  // As RightMotorSpeed, into bytes 4..5 with the mirrored direction codes.
  void LeftMotorSpeed(int value);

  int ServoMotorOneAngle() const { return _servoMotorOneAngle; }
  // Right shoulder: clamps to -60..77, stores, encodes byte 6 with the right shoulder offset.
  void ServoMotorOneAngle(int value);
  int ServoMotorTwoAngle() const { return _servoMotorTwoAngle; }
  // Right arm: applies the arm interlock, stores, encodes byte 7, then re-encodes the right shoulder.
  void ServoMotorTwoAngle(int value);
  int ServoMotorThreeAngle() const { return _servoMotorThreeAngle; }
  // Left arm: applies the arm interlock, stores, encodes byte 8, then re-encodes the left shoulder.
  void ServoMotorThreeAngle(int value);
  int ServoMotorFourAngle() const { return _servoMotorFourAngle; }
  // Left shoulder: clamps to -60..77, stores, encodes byte 9 with the left shoulder offset.
  void ServoMotorFourAngle(int value);

  LedStatus LedBlue() const { return _ledBlue; }
  // Stores the mode and writes its number into byte 1; a value that names no mode (a cast number) is
  // logged and leaves the LED as it is, since the robot knows modes 0..3 only.
  void LedBlue(LedStatus value);
  // Whether `mode` is a mode of the LED (0..3); any other number is logged as a warning.
  static bool CheckLedMode(int mode);

  // Calibration offsets in degrees: plain stored values that enter a servo byte the next time that
  // servo is encoded.
  float LeftArmOffset() const { return _leftArmOffset; }
  void LeftArmOffset(float value) { _leftArmOffset = value; }
  float RightArmOffset() const { return _rightArmOffset; }
  void RightArmOffset(float value) { _rightArmOffset = value; }
  float LeftShoulderOffset() const { return _leftShoulderOffset; }
  void LeftShoulderOffset(float value) { _leftShoulderOffset = value; }
  float RightShoulderOffset() const { return _rightShoulderOffset; }
  void RightShoulderOffset(float value) { _rightShoulderOffset = value; }

 private:
  void SetFixedBytes();
  void EncodeWheel(int value, size_t directionByte, uint8_t forwardCode, uint8_t backwardCode);

  // The fields keep the system's own names.
  Frame command{};  // NOLINT(readability-identifier-naming)
  int _rightMotorSpeed = 0;
  int _leftMotorSpeed = 0;
  int _servoMotorOneAngle = 0;
  int _servoMotorTwoAngle = 0;
  int _servoMotorThreeAngle = 0;
  int _servoMotorFourAngle = 0;
  LedStatus _ledBlue = LedStatus::Off;
  float _leftArmOffset = 0;
  float _rightArmOffset = 0;
  float _leftShoulderOffset = 0;
  float _rightShoulderOffset = 0;
};

}  // namespace quor
