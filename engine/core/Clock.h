#pragma once

#include <atomic>
#include <chrono>

namespace engine {

// The one source of real time for a runtime context; engine time is derived from it frame by frame.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock was made; never decreases. Safe from any thread.
  virtual double Now() const = 0;
};

// Wall-clock time for the app.
class SystemClock final : public Clock {
 public:
  SystemClock();
  double Now() const override;

 private:
  std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to, so tests advance real and engine time deterministically.
class ManualClock final : public Clock {
 public:
  double Now() const override { return now_.load(); }
  // Moves the clock forward by this many seconds (negative values are ignored).
  void Advance(double seconds);

 private:
  std::atomic<double> now_{0.0};
};

}  // namespace engine
