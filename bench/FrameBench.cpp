#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/PlainUpdateLoop.h"
#include "engine/core/Clock.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"

// The cost of a frame per object whose one component updates, against the plain virtual loop over
// the same number of heap objects, measured in the same run. Each object also has its transform and
// a component without frame callbacks, as scene objects usually do.

namespace {

class Updating : public engine::Component {
 public:
  long* counter = nullptr;

 protected:
  void OnUpdate() override { ++*counter; }
};

class Idle : public engine::Component {};

// Time per object and frame (the argument is the number of objects).
void ReportPerObject(benchmark::State& state) {
  state.counters["ns_per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void AnchorPlainVirtualUpdate(benchmark::State& state) {
  long counter = 0;
  const auto objects = bench::MakePlainUpdatables(static_cast<int>(state.range(0)), counter);
  for (auto _ : state) {
    bench::RunPlainUpdates(objects);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counter);
  ReportPerObject(state);
}
BENCHMARK(AnchorPlainVirtualUpdate)->Arg(1000)->Arg(10000)->Arg(100000);

void FrameWithUpdatingObjects(benchmark::State& state) {
  engine::RuntimeContext context(std::make_unique<engine::ManualClock>());
  context.Logger().EchoToStderr(false);
  long counter = 0;
  for (int i = 0; i < state.range(0); ++i) {
    auto& o = engine::CreateObject("o" + std::to_string(i));
    o.AddComponent<Idle>();
    o.AddComponent<Updating>([&counter](Updating& u) { u.counter = &counter; });
  }
  context.RunFrame();  // the start-ups
  for (auto _ : state) {
    context.RunFrame();
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(counter);
  ReportPerObject(state);
}
BENCHMARK(FrameWithUpdatingObjects)->Arg(1000)->Arg(10000)->Arg(100000);

}  // namespace
