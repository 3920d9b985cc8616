#pragma once

namespace engine {

// Engine time is a sum of frame times, each rounded, so an instant computed as "start + length"
// and the time reached after frames of that length can differ by a hair (at 0.1 s frames, an end
// computed as 10.399999999999981 is met by a frame at 10.399999999999979). Every engine-time
// deadline is therefore compared with this slack: the scheduler's waits and timers, and the
// windows that app code stores and checks.
inline constexpr double kTimeTolerance = 1e-6;

// Whether `now` has reached `deadline`, allowing for that rounding.
constexpr bool TimeReached(double now, double deadline) { return now + kTimeTolerance >= deadline; }

}  // namespace engine
