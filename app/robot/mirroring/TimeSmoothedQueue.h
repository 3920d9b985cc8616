#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Time.h"

namespace quor {

// Values stamped with their arrival time on the frame clock and read back at any time by linear
// interpolation, running behind the live stream by a delay measured once from the first arrivals.
// The read-out therefore glides between samples instead of jumping at each arrival. Main thread only;
// nothing is removed except by Reset, so the lists grow for as long as a live session lasts.
template <class T>
class TimeSmoothedQueue {
 public:
  // An empty queue whose reads start once `valuesDelay` values arrived.
  explicit TimeSmoothedQueue(std::int32_t valuesDelay) : valuesDelay_(valuesDelay) {}
  virtual ~TimeSmoothedQueue() = default;

  // Appends a value stamped with the current frame time; the arrival of value number valuesDelay + 1
  // fixes the delay to the time since the first value.
  void AddValue(const T& value) {
    const float now = Now();
    if (timeDelay_ < 0) {
      if (values_.empty()) {
        firstTime_ = now;
      } else if (static_cast<std::int64_t>(values_.size()) == valuesDelay_) {
        timeDelay_ = now - firstTime_;
      }
    }
    values_.push_back(value);
    times_.push_back(now - firstTime_);
  }

  // The smoothed value for frame-clock time t: zero before valuesDelay values arrived, the first
  // value before the read position reaches it, the newest value past the newest stamp (whose stamp
  // then moves up to the read position, so that the next arrival is glided to from there), and the
  // interpolation of the two values around the read position otherwise.
  virtual T GetValueAtTime(float t) {
    // An empty queue has nothing to interpolate even when no values are required before reads.
    if (values_.empty() || static_cast<std::int64_t>(values_.size()) < valuesDelay_) return T{};
    // Before the delay is measured it is still -1, which puts the read position one second ahead;
    // the reads of that short stretch keep returning the newest value.
    const float r = t - (firstTime_ + timeDelay_);
    if (r <= 0) return values_.front();
    if (r > times_.back()) {
      times_.back() = r;
      return values_.back();
    }
    std::size_t i = values_.size() - 1;
    while (i >= 1 && times_[i] >= r) --i;
    // Only a lone value whose stamp a read moved forward has no successor to interpolate towards.
    if (i + 1 >= values_.size()) return values_[i];
    return LerpValue(values_[i], values_[i + 1], (r - times_[i]) / (times_[i + 1] - times_[i]));
  }

  // The smoothed value for the current frame time.
  T CurrentValue() { return GetValueAtTime(Now()); }
  // Whether enough values arrived for reads to give values.
  bool HasValue() const { return static_cast<std::int64_t>(values_.size()) >= valuesDelay_; }
  // Whether no value is held or the read position has passed the newest value.
  bool IsQueueEnded() const { return values_.empty() || times_.back() < Now() - (firstTime_ + timeDelay_); }
  // Forgets every value and the measured delay.
  void Reset() {
    values_.clear();
    times_.clear();
    firstTime_ = -1;
    timeDelay_ = -1;
  }

  // The value a fraction t of the way from a to b, t clamped to [0, 1].
  virtual T LerpValue(const T& a, const T& b, float t) const = 0;

 private:
  // The frame clock: game time at the start of the current frame, as the 32-bit stamps hold it.
  static float Now() { return static_cast<float>(engine::Time::TimeSinceStart()); }

  std::vector<T> values_;
  std::vector<float> times_;  // arrival time minus firstTime_, per value
  float firstTime_ = -1;
  float timeDelay_ = -1;
  std::int32_t valuesDelay_;
};

}  // namespace quor
