/*
 * Blends two neighbouring float samples linearly for the base class's read-out: going from 10 to
 * 20, a t of 0.25 gives 12.5.
 */
#pragma once

#include "app/robot/mirroring/TimeSmoothedQueue.h"
#include "engine/math/Mathf.h"

namespace quor {

// A time-smoothed queue of 32-bit floats.
class TimeSmoothedQueueFloat final : public TimeSmoothedQueue<float> {
 public:
  explicit TimeSmoothedQueueFloat(std::int32_t valuesDelay) : TimeSmoothedQueue(valuesDelay) {}

  float LerpValue(const float& a, const float& b, float t) const override {
    return a + (b - a) * engine::Mathf::Clamp01(t);
  }
};

}  // namespace quor
