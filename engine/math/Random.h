#pragma once

#include <cstdint>

namespace engine {

// The game's random numbers, one generator per runtime context: a fresh context draws from a seed
// of the machine's entropy unless InitState fixes one, so a test that seeds draws the same numbers
// every run. Main thread.
class Random {
 public:
  // Restarts the generator from `seed`.
  static void InitState(std::uint32_t seed);
  // A uniform float in [min, max], both ends included; min when max is not above it.
  static float Range(float min, float max);
  // A uniform integer in [min, max), the upper end excluded; min when max is not above it.
  static int Range(int min, int max);
};

}  // namespace engine
