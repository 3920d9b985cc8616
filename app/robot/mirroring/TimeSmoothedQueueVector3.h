#pragma once

#include "app/robot/mirroring/TimeSmoothedQueue.h"
#include "engine/math/Vector3.h"

namespace quor {

// A time-smoothed queue of 3D vectors, interpolated per component.
class TimeSmoothedQueueVector3 final : public TimeSmoothedQueue<engine::Vector3> {
 public:
  explicit TimeSmoothedQueueVector3(std::int32_t valuesDelay) : TimeSmoothedQueue(valuesDelay) {}

  // a + (b - a) * clamp(t, 0, 1) per component.
  engine::Vector3 LerpValue(const engine::Vector3& a, const engine::Vector3& b, float t) const override {
    return engine::Vector3::Lerp(a, b, t);
  }
};

}  // namespace quor
