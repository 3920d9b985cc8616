#include "engine/math/Random.h"

#include <random>

#include "engine/core/RuntimeContext.h"

namespace engine {

namespace {

// The context's generator.
struct RandomState {
  RandomState() : generator(std::random_device{}()) {}
  std::mt19937 generator;
};

std::mt19937& Generator() { return RuntimeContext::Current().Store().Get<RandomState>().generator; }

}  // namespace

void Random::InitState(std::uint32_t seed) { Generator().seed(seed); }

float Random::Range(float min, float max) {
  if (!(max > min)) return min;
  // A draw over the whole 32-bit range, scaled so that both ends can come out.
  const double unit = static_cast<double>(Generator()()) / static_cast<double>(std::mt19937::max());
  return static_cast<float>(static_cast<double>(min) + unit * (static_cast<double>(max) - static_cast<double>(min)));
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> pick(min, max - 1);
  return pick(Generator());
}

}  // namespace engine
