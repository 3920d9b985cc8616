#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// An older command frame model that stands beside the block-coding code. Nothing in the app creates
// or reads it; the robot's frame is quor::RobotStatus.
namespace DefaultNamespace {

// The robot's sound effects as byte 1 carries them.
enum class RobotSfx : uint8_t { Sfx1 = 1, Sfx2 = 2, Sfx3 = 3, Sfx4 = 4, Sfx5 = 5, Sfx6 = 6, Sfx7 = 7, Sfx8 = 8 };

// Layout: 0 header 0x98; 1 sound effect; 2 stop flag; 3 red LED mode; 4..5 left wheel direction
// and magnitude; 6..7 right wheel direction and magnitude (both 1 forward, 2 backward, at most 3);
// 8 chest motor direction; 9 green LED mode. The sound effect and the stop flag are temporary: they
// stay in the frame for TEMPORARY_PERSISTANCE calls of ClearTemporary and are cleared by the next.
class RobotStatus {
 public:
  static constexpr size_t kFrameLength = 20;
  static constexpr int TEMPORARY_PERSISTANCE = 3;
  using Frame = std::array<uint8_t, kFrameLength>;

  RobotStatus();

  const Frame& BleCommandArray() const { return command_; }

  // Puts a sound effect into byte 1 and restarts the temporary count.
  void PlaySfx(RobotSfx sfx);
  // Sets the stop flag in byte 2 and restarts the temporary count.
  void Stop();
  // Counts one frame written; the fourth call after a play or stop clears bytes 1 and 2.
  void ClearTemporary();

  int LeftMotorSpeed() const { return leftMotorSpeed_; }
  void LeftMotorSpeed(int value);
  int RightMotorSpeed() const { return rightMotorSpeed_; }
  void RightMotorSpeed(int value);
  // The chest motor's direction code (0 stop, 1 one way, 2 the other), written as given into byte 8.
  uint8_t ChestMotorDirection() const { return command_[8]; }
  void ChestMotorDirection(uint8_t value) { command_[8] = value; }
  uint8_t RedLed() const { return command_[3]; }
  void RedLed(uint8_t mode) { command_[3] = mode; }
  uint8_t GreenLed() const { return command_[9]; }
  void GreenLed(uint8_t mode) { command_[9] = mode; }
  // The RGB LED mode is only stored; no byte carries it.
  uint8_t RgbLed() const { return rgbLed_; }
  void RgbLed(uint8_t mode) { rgbLed_ = mode; }

 private:
  void EncodeWheel(int value, size_t directionByte);

  Frame command_{};
  int leftMotorSpeed_ = 0;
  int rightMotorSpeed_ = 0;
  uint8_t rgbLed_ = 0;
  int temporaryCount_ = 0;
  bool hasTemporary_ = false;
};

}  // namespace DefaultNamespace
