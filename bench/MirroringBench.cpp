#include <benchmark/benchmark.h>

#include <time.h>

#include <memory>
#include <vector>

#include "app/robot/BleRobot.h"
#include "app/robot/camera/CameraCapture.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "app/robot/mirroring/UserActionPlayer.h"
#include "app/robot/pose/AIcontroller.h"
#include "app/robot/pose/PoseTrackingGraph.h"
#include "app/robot/pose/PoseTrackingSolution.h"
#include "app/robot/useraction/UserActionController.h"
#include "app/robot/useraction/UserActionManager.h"
#include "bench/StillCamera.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/files/DesktopAppFolders.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/pose/LandmarkFeed.h"
#include "platform/pose/PoseGenerator.h"
#include "platform/sim/SimulatedRobot.h"

// The CPU time of live mirroring in one frame at 60 frames per second, pose samples in and servo
// commands out: the controller's tracking handler (the ten samples to the player, which adds them
// to its smoothed queues), the controller's update (turn and step detection, the four smoothed arm
// channels, the servos that moved by more than 12 degrees set in the frame) and the player's update
// (its clock and wheel moves). The person swings both arms through a two-second loop, so servo
// commands keep going out. Stopwatches around exactly those calls read the main thread's CPU time
// in the running scene; the rest of the frame's process CPU time is the pose pipeline's own frame
// (camera picture into the graph, the tracker's result on its thread, publication, the driver's
// samples and T-pose test) with the connected transport's writes. `x_pose_pipeline` is the
// mirroring's time over that, in the same run; `mirroring_us` the mirroring's time per frame.

namespace {

constexpr int kLoopResults = 120;  // two seconds at 60 results per second
constexpr std::int64_t kResultUs = 16667;

// The person's two-second arm swing, answered in fresh lists for every frame, as a tracker does.
class SwingSource final : public platform::ILandmarkSource {
 public:
  SwingSource() {
    auto pose = [](double time, float rightPitch, float rightYaw, float leftPitch) {
      platform::PoseKeyframe k;
      k.time = time;
      k.rightArmPitch = rightPitch;
      k.rightArmYaw = rightYaw;
      k.leftArmPitch = leftPitch;
      return k;
    };
    platform::PoseGenerator generator({pose(0, 90, 0, 90), pose(1, 0, 60, 30), pose(2, 90, 0, 90)},
                                      static_cast<float>(bench::StillCamera::kWidth) / bench::StillCamera::kHeight);
    for (int i = 0; i < kLoopResults; ++i) results_.push_back(generator.ResultAt(i * kResultUs));
  }
  platform::PoseResult ResultAt(std::int64_t runTimeUs) const override {
    const platform::PoseResult& line = results_[static_cast<std::size_t>((runTimeUs / kResultUs) % kLoopResults)];
    platform::PoseResult result;
    result.timestampUs = runTimeUs;
    result.landmarks = std::make_shared<const platform::NormalizedLandmarkList>(*line.landmarks);
    result.worldLandmarks = std::make_shared<const platform::LandmarkList>(*line.worldLandmarks);
    return result;
  }

 private:
  std::vector<platform::PoseResult> results_;
};

double ThreadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The main thread's CPU time spent between a Start and the following Stop.
struct Stopwatch {
  double began = 0;
  double total = 0;
  void Start() { began = ThreadCpuSeconds(); }
  void Stop() { total += ThreadCpuSeconds() - began; }
};

// Components that start or stop the stopwatch in their update: placed just before the controller
// and just after the player, they take the time of those two updates.
class StartWatch final : public engine::Component {
 public:
  Stopwatch* watch = nullptr;

 protected:
  void OnUpdate() override { watch->Start(); }
};
class StopWatch final : public engine::Component {
 public:
  Stopwatch* watch = nullptr;

 protected:
  void OnUpdate() override { watch->Stop(); }
};

// The received frames whose servo bytes differ from the frame before, from `from` on.
long ServoChanges(const platform::SimulatedRobot& sim, std::size_t from) {
  long changes = 0;
  const auto& frames = sim.Frames();
  for (std::size_t i = std::max<std::size_t>(from, 1); i < frames.size(); ++i)
    for (std::size_t b = 6; b < 10; ++b)
      if (frames[i].bytes[b] != frames[i - 1].bytes[b]) {
        ++changes;
        break;
      }
  return changes;
}

void MirroredFrame(benchmark::State& state) {
  engine::TestPlayer player(1.0 / 60.0);
  player.Context().Logger().EchoToStderr(false);
  auto permissions = std::make_shared<platform::ScriptedPermissions>();
  for (const char* p :
       {"android.permission.CAMERA", "android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"})
    permissions->SetGranted(p, true);
  platform::Services::Register<platform::IRuntimePermissions>(permissions);
  platform::Services::Register<platform::IAppFolders>(std::make_shared<platform::TemporaryAppFolders>());
  platform::Services::Register<platform::ICameraCapture>(std::make_shared<bench::StillCamera>());
  auto sim = std::make_shared<platform::SimulatedRobot>();
  platform::Services::Register<platform::IBleCentral>(sim);
  platform::LandmarkFeedSettings settings;
  settings.pacing = platform::LandmarkFeedSettings::Pacing::PerFrame;
  settings.assetsFolder = platform::DesktopAppFolders::InstalledOrBuildTreeAssets() / "Pose";
  auto feed =
      std::make_shared<platform::LandmarkFeed>(std::make_shared<SwingSource>(), settings, player.Context().GetClock());
  platform::Services::Register<platform::IPoseTracker>(feed);

  quor::AIcontroller* driver = nullptr;
  quor::BleRobot* robot = nullptr;
  quor::QuorControl* control = nullptr;
  quor::UserActionController* controller = nullptr;
  Stopwatch watch;
  {
    // The pose driver first, then the controller, then the player: the order a frame needs.
    engine::ConstructionScope scope;
    engine::CreateObject("Camera").AddComponent<quor::CameraCapture>();
    auto& ai = engine::CreateObject("AI");
    ai.AddComponent<quor::PoseTrackingGraph>();
    ai.AddComponent<quor::PoseTrackingSolution>();
    driver = &ai.AddComponent<quor::AIcontroller>();
    auto& robotObject = engine::CreateObject("Robot");
    robot = &robotObject.AddComponent<quor::BleRobot>();
    control = &robotObject.AddComponent<quor::QuorControl>();
    robotObject.AddComponent<quor::QuorControlManager>();
    robotObject.AddComponent<quor::UserActionManager>();
    robotObject.AddComponent<StartWatch>([&watch](StartWatch& w) { w.watch = &watch; });
    controller = &robotObject.AddComponent<quor::UserActionController>();
    robotObject.AddComponent<quor::UserActionPlayer>();
    robotObject.AddComponent<StopWatch>([&watch](StopWatch& w) { w.watch = &watch; });
  }
  player.Step();
  robot->Connect();
  auto started = control->StartAIAsync();
  if (!player.StepUntil([&] { return started.IsCompleted() && robot->IsConnected(); }, 1200) ||
      !started.IsCompletedSuccessfully()) {
    state.SkipWithError("the pose pipeline or the link did not start");
    return;
  }
  // The controller's tracking handler runs between two handlers of the stopwatch.
  controller->SetAIControllerEvents(true);
  auto before = driver->OnTrackingUpdated.Connect([&watch] { watch.Start(); });
  controller->SetAIControllerEvents(false);
  long updates = 0;
  auto after = driver->OnTrackingUpdated.Connect([&watch, &updates] {
    watch.Stop();
    ++updates;
  });
  control->StartMirroring();
  player.Step(10);
  const std::size_t firstFrame = sim->Frames().size();
  updates = 0;
  watch.total = 0;
  const double began = bench::ProcessCpuSeconds();
  for (auto _ : state) player.Step();
  const double frames = static_cast<double>(state.iterations());
  const double frameSeconds = (bench::ProcessCpuSeconds() - began) / frames;
  const double mirroringSeconds = watch.total / frames;
  if (updates != static_cast<long>(state.iterations())) state.SkipWithError("a frame went by without new samples");
  if (state.iterations() > 200 && ServoChanges(*sim, firstFrame) == 0)
    state.SkipWithError("the servos never moved: nothing was mirrored");
  state.counters["x_pose_pipeline"] = mirroringSeconds / (frameSeconds - mirroringSeconds);
  state.counters["mirroring_us"] = mirroringSeconds * 1e6;
  control->StopMirroring();
  control->StopAI();
}
BENCHMARK(MirroredFrame)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

}  // namespace
