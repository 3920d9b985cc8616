/*
 * Measures real time from a monotonic clock, or by hand-made steps.
 */
#include "engine/core/Clock.h"

namespace engine {

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

double SystemClock::Now() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void ManualClock::Advance(double seconds) {
  if (seconds <= 0) return;
  double current = now_.load();
  // A failed exchange reloads current, so concurrent advances all count.
  while (!now_.compare_exchange_weak(current, current + seconds)) {
  }
}

}  // namespace engine
