#pragma once

#include <cstdint>

namespace engine {

// A length of time in 100-nanosecond ticks.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  // The span closest to this many seconds (truncated to whole ticks).
  static constexpr TimeSpan FromSeconds(double seconds) {
    return TimeSpan(static_cast<int64_t>(seconds * static_cast<double>(TicksPerSecond)));
  }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerSecond); }

  friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace engine
