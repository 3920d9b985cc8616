#include <benchmark/benchmark.h>

#include "app/robot/useraction/UserActionFile.h"

namespace {

using namespace quor;

// An action of 10 s at 30 samples per second in all ten lists, with a wheel move every second.
UserAction TenSecondAction() {
  constexpr int kSamples = 300;
  UserAction action(std::string("Benchmark"), 0.0f, 10.0f);
  using Setter = void (UserAction::*)(UserAction::LandmarkListPtr);
  const Setter setters[] = {&UserAction::RightHipLandmarks,      &UserAction::LeftHipLandmarks,
                            &UserAction::RightShoulderLandmarks, &UserAction::LeftShoulderLandmarks,
                            &UserAction::RightElbowLandmarks,    &UserAction::LeftElbowLandmarks,
                            &UserAction::RightWristLandmarks,    &UserAction::LeftWristLandmarks,
                            &UserAction::RightHipLandmarks2D,    &UserAction::LeftHipLandmarks2D};
  int n = 0;
  for (auto set : setters) {
    auto list = std::make_shared<TimedLandmarkList>();
    list->reserve(kSamples);
    for (int i = 0; i < kSamples; ++i, ++n) {
      const float f = static_cast<float>(n) * 0.001f;
      list->emplace_back(std::make_shared<StrippedVector3>(f, -f, 2 * f), static_cast<float>(i) / 30.0f);
    }
    (action.*set)(list);
  }
  auto rotations = std::make_shared<RobotRotationList>();
  for (int s = 0; s < 10; ++s) rotations->emplace_back(float(s), float(s) + 0.5f, s % 2 ? 1.0f : -1.0f, s % 3 == 0);
  action.RotationList(rotations);
  return action;
}

void BM_WriteTenSecondAction(benchmark::State& state) {
  const UserAction action = TenSecondAction();
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto data = UserActionFile::Write(action);
    bytes = data.size();
    benchmark::DoNotOptimize(data.data());
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_WriteTenSecondAction);

void BM_ReadTenSecondAction(benchmark::State& state) {
  const auto data = UserActionFile::Write(TenSecondAction());
  for (auto _ : state) {
    UserAction action = UserActionFile::Read(data);
    benchmark::DoNotOptimize(action.RightHipLandmarks().get());
  }
  state.counters["file_bytes"] = static_cast<double>(data.size());
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}
BENCHMARK(BM_ReadTenSecondAction);

}  // namespace
