/*
 * Builds a fixed-length command frame in place: setters write their bytes at once, while the sound
 * and stop bytes share one countdown that ClearTemporary advances, so setting either restarts it
 * for both.
 */
#include "app/robot/legacy/RobotStatus.h"

#include <algorithm>
#include <cstdlib>

namespace DefaultNamespace {

RobotStatus::RobotStatus() { command_[0] = 0x98; }

void RobotStatus::PlaySfx(RobotSfx sfx) {
  command_[1] = static_cast<uint8_t>(sfx);
  temporaryCount_ = 0;
  hasTemporary_ = true;
}

void RobotStatus::Stop() {
  command_[2] = 1;
  temporaryCount_ = 0;
  hasTemporary_ = true;
}

void RobotStatus::ClearTemporary() {
  if (!hasTemporary_) return;
  if (++temporaryCount_ <= TEMPORARY_PERSISTANCE) return;
  command_[1] = 0;
  command_[2] = 0;
  hasTemporary_ = false;
}

void RobotStatus::EncodeWheel(int value, size_t directionByte) {
  command_[directionByte] = value == 0 ? 0 : (value > 0 ? 1 : 2);
  // Widened to 64 bits first, because the absolute value of the lowest int does not fit an int.
  int64_t magnitude = std::abs(static_cast<int64_t>(value));
  command_[directionByte + 1] = static_cast<uint8_t>(std::min<int64_t>(magnitude, 3));
}

void RobotStatus::LeftMotorSpeed(int value) {
  leftMotorSpeed_ = value;
  EncodeWheel(value, 4);
}

void RobotStatus::RightMotorSpeed(int value) {
  rightMotorSpeed_ = value;
  EncodeWheel(value, 6);
}

}  // namespace DefaultNamespace
