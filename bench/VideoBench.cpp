#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/robot/videocut/VideoCutterController.h"
#include "app/robot/videocut/VideoPlayerComponent.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/camera/TestPatternCamera.h"
#include "platform/ffmpeg/FfmpegProgram.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/process/ChildProcess.h"
#include "platform/video/VideoPlayer.h"
#include "platform/video/VideoRecorder.h"

// The video services against the ffmpeg program on the same clip in the same run, at the camera's
// size (640 x 480, 30 pictures per second):
// - thumbnail extraction: one reel picture (an inaccurate extraction, 100 ms threshold) against
//   ffmpeg's own decode of one picture of the clip (counter "x_ffmpeg_decode");
// - the cutter's reel thumbnail: the same extraction asked for through the cutter (a new texture,
//   the player stopped, the request queued), against the same decode (counter "x_ffmpeg_decode");
// - recording overhead: our hand-off of one camera picture with its sound (copy, sound, queue and
//   the writer's pipe, into an encoder that only reads) against ffmpeg's own libx264 encode of one
//   picture of the same clip (counter "x_ffmpeg_encode").
// ffmpeg's per-picture cost is taken from two runs, of all pictures and of one, so that its start-up
// falls out. The hand-off raises pictures as fast as it can, far above a camera's 30 per second;
// "dropped" counts those the writer's full queue refused (they still cost the copy and the sound).

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr int kFrames = 150;  // 5 s

// Seconds the ffmpeg program takes for `argv` (after "ffmpeg -nostdin -y").
double RunFfmpeg(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"ffmpeg", "-nostdin", "-y", "-hide_banner", "-loglevel", "error"};
  argv.insert(argv.end(), args.begin(), args.end());
  const auto start = Clock::now();
  auto child = platform::ChildProcess::Start(argv);
  child->Wait(120.0);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The seconds one picture costs ffmpeg: all pictures against the first one alone, best of three.
double PerPicture(const std::vector<std::string>& input, const std::vector<std::string>& output) {
  double all = 1e9;
  double one = 1e9;
  for (int i = 0; i < 3; ++i) {
    std::vector<std::string> a = input;
    a.insert(a.end(), output.begin(), output.end());
    all = std::min(all, RunFfmpeg(a));
    std::vector<std::string> b = input;
    b.insert(b.end(), {"-frames:v", "1"});
    b.insert(b.end(), output.begin(), output.end());
    one = std::min(one, RunFfmpeg(b));
  }
  return std::max(1e-9, (all - one) / (kFrames - 1));
}

struct Clip {
  platform::TemporaryAppFolders folders;
  fs::path mp4 = folders.Root() / "clip.mp4";
  fs::path raw = folders.Root() / "clip.rgba";
  Clip() {
    const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
    RunFfmpeg({"-f", "lavfi", "-i", "testsrc=size=" + size + ":rate=30:duration=5", "-c:v", "libx264", "-preset",
               "veryfast", "-pix_fmt", "yuv420p", "-g", "30", mp4.string()});
    RunFfmpeg({"-i", mp4.string(), "-f", "rawvideo", "-pix_fmt", "rgba", raw.string()});
  }
};

// ffmpeg's decode of one picture of the clip, measured once per run for both thumbnail lines.
double FfmpegDecode(const Clip& clip) {
  static const double seconds =
      PerPicture({"-i", clip.mp4.string()}, {"-an", "-f", "rawvideo", "-pix_fmt", "rgba", "/dev/null"});
  return seconds;
}

void ThumbnailExtraction(benchmark::State& state) {
  engine::TestPlayer player(1.0 / 30.0);
  Clip clip;
  const double ffmpegDecode = FfmpegDecode(clip);
  platform::VideoPlayer video;
  bool ready = false;
  video.OnReady().Add(engine::Delegate<>::FromFunction([&] { ready = true; }));
  video.Open(clip.mp4.string());
  player.RunUntil([&] { return ready; });
  auto texture = engine::Texture::Filled(kWidth, kHeight, engine::Color(0, 0, 0, 1));
  int i = 0;
  double spent = 0;
  for (auto _ : state) {
    bool done = false;
    const double at = std::fmod(0.37 * i++, 4.9);
    const auto start = Clock::now();
    video.ExtractFrameAsync(
        texture, [&](std::shared_ptr<engine::Texture>) { done = true; }, at, false, 5000, 100);
    while (!done) player.Step();
    spent += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["x_ffmpeg_decode"] = spent / static_cast<double>(state.iterations()) / ffmpegDecode;
  state.counters["ffmpeg_decode_us"] = ffmpegDecode * 1e6;
}
BENCHMARK(ThumbnailExtraction)->Unit(benchmark::kMicrosecond)->Iterations(60);

void CutterThumbnail(benchmark::State& state) {
  engine::TestPlayer player(1.0 / 30.0);
  Clip clip;
  const double ffmpegDecode = FfmpegDecode(clip);
  quor::VideoCutterController* cutter = nullptr;
  {
    engine::ConstructionScope scope;
    auto& object = engine::CreateObject("Cutter");
    object.AddComponent<quor::VideoPlayerComponent>();
    cutter = &object.AddComponent<quor::VideoCutterController>();
  }
  bool ready = false;
  auto connection = cutter->VideoReady.Connect([&](quor::VideoCutterController&, double) { ready = true; });
  cutter->LoadClip(clip.mp4.string(), false);
  player.RunUntil([&] { return ready; });
  // The first request enters thumbnail mode; the reel's later ones find it entered.
  auto first = cutter->SaveThumbnail(0, 90);
  player.RunUntil([&] { return first.IsCompleted(); });
  int i = 0;
  double spent = 0;
  for (auto _ : state) {
    const auto at = static_cast<float>(std::fmod(0.37 * i++, 4.9) / 5.0);
    const auto start = Clock::now();
    auto thumbnail = cutter->SaveThumbnail(at, 90);
    while (!thumbnail.IsCompleted()) player.Step();
    spent += std::chrono::duration<double>(Clock::now() - start).count();
  }
  state.counters["x_ffmpeg_decode"] = spent / static_cast<double>(state.iterations()) / ffmpegDecode;
  state.counters["ffmpeg_decode_us"] = ffmpegDecode * 1e6;
}
BENCHMARK(CutterThumbnail)->Unit(benchmark::kMicrosecond)->Iterations(60);

void RecordingHandOff(benchmark::State& state) {
  engine::TestPlayer player(1.0 / 30.0);
  Clip clip;
  const double ffmpegEncode =
      PerPicture({"-f", "rawvideo", "-pix_fmt", "rgba", "-video_size",
                  std::to_string(kWidth) + "x" + std::to_string(kHeight), "-framerate", "30", "-i", clip.raw.string()},
                 {"-c:v", "libx264", "-preset", "veryfast", "-pix_fmt", "yuv420p", "-f", "mp4",
                  (clip.folders.Root() / "enc.mp4").string()});
  // An encoder that reads both inputs and throws them away, so only our side is timed.
  const fs::path sink = clip.folders.Root() / "sink-ffmpeg";
  std::ofstream(sink) << "#!/bin/sh\ncat <&3 >/dev/null &\nexec cat >/dev/null\n";
  fs::permissions(sink, fs::perms::owner_all);
  platform::FfmpegProgram::Program(sink.string());
  auto camera = platform::TestPatternCamera::Create({kWidth, kHeight, 30});
  camera->Play();
  player.Step(2);
  platform::VideoRecorder recorder(camera);
  recorder.MediaPathPrefix(clip.folders.Root() / "videos");
  recorder.StartRecording();
  const double start = engine::RuntimeContext::Current().GetClock().Now();
  const auto pixels = camera->CurrentTexture()->Pixels();
  std::int64_t k = 0;
  const auto begun = Clock::now();
  for (auto _ : state) {
    ++k;
    camera->OnImage().Raise(
        platform::CameraImage{kWidth, kHeight, pixels, false, start + static_cast<double>(k) / 30.0});
  }
  const double spent = std::chrono::duration<double>(Clock::now() - begun).count();
  state.counters["dropped"] = static_cast<double>(recorder.FramesDropped());
  state.counters["ffmpeg_encode_us"] = ffmpegEncode * 1e6;
  state.counters["x_ffmpeg_encode"] = spent / static_cast<double>(state.iterations()) / ffmpegEncode;
  recorder.StopRecording();
  player.RunUntil([&] { return !recorder.IsRecording(); });
  platform::FfmpegProgram::Program("ffmpeg");
}
BENCHMARK(RecordingHandOff)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
