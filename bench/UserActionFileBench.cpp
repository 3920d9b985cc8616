#include <benchmark/benchmark.h>

#include "app/robot/useraction/UserActionFile.h"
#include "bench/AllocationCounter.h"
#include "bench/BenchRecording.h"

// Writing and reading user-action files of a 10-second action (about 135 KB) and of a 36-minute one
// (about 28.8 MB), at 30 samples per second in all ten lists: time per byte, and the peak heap a
// read takes (the object graph and the action it makes) against the file's size.

namespace {

using namespace quor;

using bench::Recording;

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
