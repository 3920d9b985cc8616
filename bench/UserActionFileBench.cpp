#include <benchmark/benchmark.h>

#include "app/robot/useraction/UserActionFile.h"
#include "bench/AllocationCounter.h"

// Writing and reading user-action files of a 10-second action (about 135 KB) and of a 36-minute one
// (about 28.8 MB), at 30 samples per second in all ten lists: time per byte, and the peak heap a
// read takes (the object graph and the action it makes) against the file's size.

namespace {

using namespace quor;

UserAction Recording(int samplesPerList) {
  UserAction action(std::string("Benchmark"), 0.0f, static_cast<float>(samplesPerList) / 30.0f);
  using Setter = void (UserAction::*)(UserAction::LandmarkListPtr);
  const Setter setters[] = {&UserAction::RightHipLandmarks,      &UserAction::LeftHipLandmarks,
                            &UserAction::RightShoulderLandmarks, &UserAction::LeftShoulderLandmarks,
                            &UserAction::RightElbowLandmarks,    &UserAction::LeftElbowLandmarks,
                            &UserAction::RightWristLandmarks,    &UserAction::LeftWristLandmarks,
                            &UserAction::RightHipLandmarks2D,    &UserAction::LeftHipLandmarks2D};
  int n = 0;
  for (auto set : setters) {
    auto list = std::make_shared<TimedLandmarkList>();
    list->reserve(static_cast<std::size_t>(samplesPerList));
    for (int i = 0; i < samplesPerList; ++i, ++n) {
      const float f = static_cast<float>(n) * 0.001f;
      list->emplace_back(std::make_shared<StrippedVector3>(f, -f, 2 * f), static_cast<float>(i) / 30.0f);
    }
    (action.*set)(list);
  }
  auto rotations = std::make_shared<RobotRotationList>();
  const int seconds = samplesPerList / 30;
  for (int s = 0; s < seconds; ++s)
    rotations->emplace_back(float(s), float(s) + 0.5f, s % 2 ? 1.0f : -1.0f, s % 3 == 0);
  action.RotationList(rotations);
  return action;
}

constexpr int kTenSeconds = 300;
constexpr int kThirtySixMinutes = 65536;

void WriteAction(benchmark::State& state) {
  const UserAction action = Recording(static_cast<int>(state.range(0)));
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto data = UserActionFile::Write(action);
    bytes = data.size();
    benchmark::DoNotOptimize(data.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["ns_per_byte"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(bytes),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(WriteAction)->Arg(kTenSeconds)->Arg(kThirtySixMinutes)->Unit(benchmark::kMicrosecond);

void ReadAction(benchmark::State& state) {
  const auto data = UserActionFile::Write(Recording(static_cast<int>(state.range(0))));
  std::size_t peak = 0;
  for (auto _ : state) {
    const std::size_t before = bench::LiveHeapBytes();
    bench::ResetHeapPeak();
    UserAction action = UserActionFile::Read(data);
    benchmark::DoNotOptimize(action.RightHipLandmarks().get());
    peak = std::max(peak, bench::HeapPeak() - before);
  }
  state.counters["file_bytes"] = static_cast<double>(data.size());
  state.counters["ns_per_byte"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(data.size()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak_heap_per_file_byte"] = static_cast<double>(peak) / static_cast<double>(data.size());
}
BENCHMARK(ReadAction)->Arg(kTenSeconds)->Arg(kThirtySixMinutes)->Unit(benchmark::kMicrosecond);

}  // namespace
