#pragma once

#include <cstdint>
#include <limits>

namespace engine {

// A length of time in 100-nanosecond ticks.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  static constexpr TimeSpan MinValue() { return TimeSpan(std::numeric_limits<int64_t>::min()); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<int64_t>::max()); }

  // The span closest to this many seconds (truncated to whole ticks, as .NET Core does). .NET throws
  // for NaN and for spans beyond the tick range; here NaN gives a zero span and too long a span the
  // longest one of its sign, since converting such a double to an integer would be undefined.
  static constexpr TimeSpan FromSeconds(double seconds) {
    const double ticks = seconds * static_cast<double>(TicksPerSecond);
    // 2^63, the first double past the range; every double below it converts exactly.
    constexpr double Limit = 9223372036854775808.0;
    if (ticks != ticks) return TimeSpan();
    if (ticks >= Limit) return MaxValue();
    if (ticks < -Limit) return MinValue();
    return TimeSpan(static_cast<int64_t>(ticks));
  }

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / static_cast<double>(TicksPerSecond); }

  friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace engine
