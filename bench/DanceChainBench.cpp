#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/dance/DanceManagerV2.h"
#include "app/dance/VideoMerger.h"
#include "app/scenes/DanceScene.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ffmpeg/FfmpegProgram.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/process/ChildProcess.h"

// The editing chain's crop-and-convert and its side by side on 10 s clips, with frames stepped at a
// real 60 fps, against the very argument vectors it ran (recorded by a pass-through wrapper) run one
// after the other straight from a child process. The chain waits 300 ms and two frames per run by
// design; the figure "ratio" divides the chain's time by the direct time plus that wait, so 1.0 means
// the runner adds nothing else (the goal is at most 1.1).

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool RunDirect(const std::vector<std::string>& argv) {
  auto child = platform::ChildProcess::Start(argv);
  return child->Wait(120.0) && child->ExitCode() == 0;
}

std::vector<std::vector<std::string>> ReadRuns(const fs::path& log) {
  std::vector<std::vector<std::string>> runs;
  std::ifstream in(log);
  std::string line;
  while (std::getline(in, line)) {
    if (line == "--run")
      runs.push_back({"ffmpeg"});
    else if (!runs.empty())
      runs.back().push_back(line);
  }
  return runs;
}

void BM_DanceChainAgainstDirectRuns(benchmark::State& state) {
  auto folders = std::make_shared<platform::TemporaryAppFolders>(platform::DesktopAppFolders::BuildTreeAssets());
  std::string clip = (folders->Root() / "clip.mp4").string();
  RunDirect({"ffmpeg",
             "-nostdin",
             "-y",
             "-loglevel",
             "error",
             "-f",
             "lavfi",
             "-i",
             "testsrc=size=640x480:rate=30:duration=10",
             "-f",
             "lavfi",
             "-i",
             "sine=f=440:duration=10",
             "-c:v",
             "libx264",
             "-preset",
             "ultrafast",
             "-pix_fmt",
             "yuv420p",
             "-c:a",
             "aac",
             "-shortest",
             clip});
  fs::path log = folders->Root() / "runs.txt";
  fs::path wrapper = folders->Root() / "ffmpeg-wrapper";
  std::ofstream(wrapper) << "#!/bin/sh\ncase \"$*\" in *-encoders*|*-filters*) exec ffmpeg \"$@\";; esac\n"
                         << "{ echo '--run'; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> '" << log.string()
                         << "'\nexec ffmpeg \"$@\"\n";
  fs::permissions(wrapper, fs::perms::owner_all);

  double chainSeconds = 0, directSeconds = 0;
  std::size_t runCount = 0;
  for (auto _ : state) {
    fs::remove(log);
    {
      engine::TestPlayer player(1.0 / 60.0);
      platform::Services::Register<platform::IAppFolders>(folders);
      platform::FfmpegProgram::Program(wrapper.string());
      engine::CreateObject("Dance").AddComponent<quor::DanceManagerV2>();
      quor::VideoMerger& merger = quor::BuildVideoMerger();
      player.Step();
      auto start = Clock::now();
      auto frame = start;
      auto crop = merger.CropVideoAsync(clip, 640, 480, true, true);
      // Frames at a real 60 per second: the clock moves with the wall.
      auto stepUntil = [&](const auto& done) {
        while (!done()) {
          frame += std::chrono::microseconds(16667);
          std::this_thread::sleep_until(frame);
          player.Step();
        }
      };
      stepUntil([&] { return crop.IsCompleted(); });
      std::string cropped = crop.Result().value_or("");
      auto sideBySide = merger.SideBySideVideoAsync(cropped, cropped, true);
      stepUntil([&] { return sideBySide.IsCompleted(); });
      chainSeconds += Seconds(Clock::now() - start);
      if (!sideBySide.IsCompletedSuccessfully()) state.SkipWithError("the chain failed");
      auto runs = ReadRuns(log);
      runCount += runs.size();
      auto direct = Clock::now();
      for (const auto& argv : runs)
        if (!RunDirect(argv)) state.SkipWithError("a direct run failed");
      directSeconds += Seconds(Clock::now() - direct);
      engine::Destroy(merger.GetSceneObject());
      player.Step();
    }
  }
  double waits = static_cast<double>(runCount) * (0.3 + 2.0 / 60.0);
  state.counters["chain_s"] = chainSeconds / static_cast<double>(state.iterations());
  state.counters["direct_s"] = directSeconds / static_cast<double>(state.iterations());
  state.counters["runs"] = static_cast<double>(runCount) / static_cast<double>(state.iterations());
  state.counters["ratio"] = chainSeconds / (directSeconds + waits);
}
BENCHMARK(BM_DanceChainAgainstDirectRuns)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
