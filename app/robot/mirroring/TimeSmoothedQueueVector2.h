#pragma once

#include "app/robot/mirroring/TimeSmoothedQueue.h"
#include "engine/math/Vector2.h"

namespace quor {

// A time-smoothed queue of 2D vectors, interpolated per component.
class TimeSmoothedQueueVector2 final : public TimeSmoothedQueue<engine::Vector2> {
 public:
  explicit TimeSmoothedQueueVector2(std::int32_t valuesDelay) : TimeSmoothedQueue(valuesDelay) {}

  // a + (b - a) * clamp(t, 0, 1) per component.
  engine::Vector2 LerpValue(const engine::Vector2& a, const engine::Vector2& b, float t) const override {
    return engine::Vector2::Lerp(a, b, t);
  }
};

}  // namespace quor
