#pragma once

#include <vector>

namespace quor {

// One wheel move detected while recording, active for TimeStampBegin <= t < TimeStampEnd on the
// samples' clock.
class RobotRotation {
 public:
  float TimeStampBegin = 0;
  float TimeStampEnd = 0;
  // +1 or -1.
  float Direction = 0;
  // True turns on the spot, false drives straight.
  bool Rotation = false;

  RobotRotation() = default;
  RobotRotation(float timeStampBegin, float timeStampEnd, float direction, bool rotation)
      : TimeStampBegin(timeStampBegin), TimeStampEnd(timeStampEnd), Direction(direction), Rotation(rotation) {}

  bool operator==(const RobotRotation&) const = default;
};

using RobotRotationList = std::vector<RobotRotation>;

}  // namespace quor
