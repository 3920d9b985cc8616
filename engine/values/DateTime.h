#pragma once

#include <cstdint>

namespace engine {

// Whether a date and time is in universal time, local time or neither.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A date and time as 100-nanosecond ticks since 0001-01-01 00:00, with its kind. Two values are
// equal when their ticks are: the kind is a label for display and conversion, not part of the
// instant, so properties do not announce a change of kind alone.
class DateTime {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;

  constexpr DateTime() = default;
  constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
      : ticks_(ticks), kind_(kind) {}

  constexpr int64_t Ticks() const { return ticks_; }
  constexpr DateTimeKind Kind() const { return kind_; }

  friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }

 private:
  int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
