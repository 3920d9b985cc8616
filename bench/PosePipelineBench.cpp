#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "app/robot/camera/CameraCapture.h"
#include "bench/StillCamera.h"
#include "app/robot/pose/AIcontroller.h"
#include "app/robot/pose/PoseTrackingGraph.h"
#include "app/robot/pose/PoseTrackingSolution.h"
#include "app/robot/skeleton/PoseLandmarkListAnnotation2D.h"
#include "app/robot/skeleton/PoseLandmarkListAnnotationController2D.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SimulatedScreen.h"
#include "platform/MainThread.h"
#include "platform/Services.h"
#include "platform/camera/TestPatternCamera.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/pose/LandmarkFeed.h"
#include "platform/pose/LandmarkRecording.h"
#include "platform/pose/PoseGenerator.h"

// The CPU time of one frame of the pose pipeline at 60 frames per second, from the camera picture
// copied into a pooled frame and added to the graph, through the tracker's result on its thread
// and the publication at the frame's end, to the driver's sixteen samples and its T-pose test, with
// and without the skeleton overlay (argument 1 or 0). The camera holds one test-pattern picture
// drawn before the measurement, so its drawing is left out; the tracker replays a recording of the
// generator's T-pose script, one result per added frame (its own thread's CPU time is counted:
// process CPU time). The anchor is a plain copy of the 33 image and 33 world landmarks of one
// result, measured in the same run; the pipeline's `x_landmark_copy` counter is its frame time over
// that copy's.

namespace {

using bench::StillCamera;
constexpr int kWidth = StillCamera::kWidth;
constexpr int kHeight = StillCamera::kHeight;

// Five seconds of the T-pose script at 60 results per second.
std::shared_ptr<platform::LandmarkRecording> TPoseRecording() {
  platform::PoseGenerator generator(platform::PoseGenerator::Script("tpose"), static_cast<float>(kWidth) / kHeight);
  std::vector<platform::PoseResult> results;
  for (std::int64_t i = 0; i < 300; ++i) {
    results.push_back(generator.ResultAt(i * 16667));
    results.back().timestampUs = i * 16667;
  }
  return std::make_shared<platform::LandmarkRecording>(std::move(results));
}

// The plain copy of one result's 66 landmarks into lists that exist already.
struct PlainCopy {
  platform::NormalizedLandmarkList imageFrom, imageTo;
  platform::LandmarkList worldFrom, worldTo;

  PlainCopy() {
    const platform::PoseResult r = TPoseRecording()->Results()[100];
    imageFrom = *r.landmarks;
    worldFrom = *r.worldLandmarks;
    imageTo.resize(imageFrom.size());
    worldTo.resize(worldFrom.size());
  }
  void Run() {
    std::copy(imageFrom.begin(), imageFrom.end(), imageTo.begin());
    std::copy(worldFrom.begin(), worldFrom.end(), worldTo.begin());
    benchmark::DoNotOptimize(imageTo.data());
    benchmark::DoNotOptimize(worldTo.data());
    benchmark::ClobberMemory();
  }
};

using bench::ProcessCpuSeconds;

// The copy's CPU time in seconds, over enough copies to be read well.
double PlainCopySeconds() {
  PlainCopy copy;
  constexpr int kCopies = 2'000'000;
  const double began = ProcessCpuSeconds();
  for (int i = 0; i < kCopies; ++i) copy.Run();
  return (ProcessCpuSeconds() - began) / kCopies;
}

void AnchorPlainCopyOf66Landmarks(benchmark::State& state) {
  PlainCopy copy;
  for (auto _ : state) copy.Run();
}
BENCHMARK(AnchorPlainCopyOf66Landmarks)->MeasureProcessCPUTime();

void PosePipelineFrame(benchmark::State& state) {
  const bool withOverlay = state.range(0) != 0;
  engine::TestPlayer player(1.0 / 60.0);
  player.Context().Logger().EchoToStderr(false);
  player.Context().Store().Set<engine::ScreenDriver>(std::make_shared<engine::SimulatedScreen>(1080, 1920, 160.0f));
  auto permissions = std::make_shared<platform::ScriptedPermissions>();
  permissions->SetGranted("android.permission.CAMERA", true);
  platform::Services::Register<platform::IRuntimePermissions>(permissions);
  platform::Services::Register<platform::ICameraCapture>(std::make_shared<StillCamera>());
  platform::LandmarkFeedSettings settings;
  settings.pacing = platform::LandmarkFeedSettings::Pacing::PerFrame;
  settings.assetsFolder = platform::DesktopAppFolders::InstalledOrBuildTreeAssets() / "Pose";
  auto feed = std::make_shared<platform::LandmarkFeed>(TPoseRecording(), settings, player.Context().GetClock());
  platform::Services::Register<platform::IPoseTracker>(feed);

  quor::AIcontroller* driver = nullptr;
  {
    engine::ConstructionScope scope;
    engine::CreateObject("Camera").AddComponent<quor::CameraCapture>();
    quor::PoseLandmarkListAnnotationController2D* overlay = nullptr;
    if (withOverlay) {
      auto& canvasObject = engine::CurrentWorld().CreateObject<engine::RectTransform>("Canvas");
      canvasObject.AddComponent<engine::Canvas>();
      auto& picture = engine::CreateRect("Picture", &canvasObject.GetTransform(),
                                         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1080, 810}})
                          .GetSceneObject()
                          .AddComponent<engine::RawImage>();
      auto* annotation = &quor::PoseLandmarkListAnnotation2D::Create(picture.GetTransform());
      overlay = &canvasObject.AddComponent<quor::PoseLandmarkListAnnotationController2D>(
          [annotation](quor::PoseLandmarkListAnnotationController2D& c) { c.fields.annotation = annotation; });
    }
    auto& ai = engine::CreateObject("AI");
    ai.AddComponent<quor::PoseTrackingGraph>();
    ai.AddComponent<quor::PoseTrackingSolution>(
        [overlay](quor::PoseTrackingSolution& s) { s.fields.poseLandmarksAnnotationController = overlay; });
    driver = &ai.AddComponent<quor::AIcontroller>();
  }
  player.Step();
  auto started = driver->StartAI();
  if (!player.StepUntil([&] { return started.IsCompleted(); }, 600) || !started.IsCompletedSuccessfully()) {
    state.SkipWithError("the pose pipeline did not start");
    return;
  }
  long updates = 0;
  auto counted = driver->OnTrackingUpdated.Connect([&updates] { ++updates; });
  player.Step(10);
  const double copySeconds = PlainCopySeconds();
  updates = 0;
  const double began = ProcessCpuSeconds();
  for (auto _ : state) player.Step();
  const double frameSeconds = (ProcessCpuSeconds() - began) / static_cast<double>(state.iterations());
  if (updates != static_cast<long>(state.iterations())) state.SkipWithError("a frame went by without new samples");
  state.counters["x_landmark_copy"] = frameSeconds / copySeconds;
  driver->StopAI();
}
BENCHMARK(PosePipelineFrame)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
