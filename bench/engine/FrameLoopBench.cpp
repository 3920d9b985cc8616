#include <benchmark/benchmark.h>

#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"

namespace {

class Spinner : public engine::Component {
 public:
  int updates = 0;

 protected:
  void OnUpdate() override { ++updates; }
  void OnFixedStep() override { ++updates; }
};

// One frame over a scene of N objects, each with a component that takes every callback.
void BM_FrameWithComponents(benchmark::State& state) {
  engine::TestPlayer player(0.02);
  for (int i = 0; i < state.range(0); ++i) engine::CreateObject("o").AddComponent<Spinner>();
  player.Step();
  for (auto _ : state) player.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithComponents)->Arg(100)->Arg(1000)->Arg(10000);

// Making and destroying an object tree of 1 + 10 objects, freed at the end of each frame.
void BM_CreateAndDestroyTree(benchmark::State& state) {
  engine::TestPlayer player(0.02);
  for (auto _ : state) {
    auto& root = engine::CreateObject("root");
    for (int i = 0; i < 10; ++i) engine::CreateObject("child", &root.GetTransform()).AddComponent<Spinner>();
    engine::Destroy(root);
    player.Step();
  }
}
BENCHMARK(BM_CreateAndDestroyTree);

}  // namespace
