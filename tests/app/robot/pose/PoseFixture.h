#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/robot/BleRobot.h"
#include "app/robot/camera/CameraCapture.h"
#include "app/robot/control/QuorControl.h"
#include "app/robot/control/QuorControlManager.h"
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
#include "platform/Services.h"
#include "platform/ble/IBleCentral.h"
#include "platform/camera/TestPatternCamera.h"
#include "platform/permissions/ScriptedPermissions.h"
#include "platform/pose/LandmarkFeed.h"
#include "platform/pose/PoseGenerator.h"
#include "platform/sim/SimulatedRobot.h"
#include "support/LogWatcher.h"

namespace pose_tests {

inline const char* kCamera = "android.permission.CAMERA";

// The model files the app ships.
inline std::filesystem::path ShippedModels() {
  // The include root reaches this file through a link: the real path leads to the repository.
  return std::filesystem::canonical(__FILE__).parent_path().parent_path().parent_path().parent_path().parent_path() /
         "assets" / "Pose";
}

// A landmark source made of a function of the run time (the function must be safe to call from the
// feed's thread).
class FunctionSource final : public platform::ILandmarkSource {
 public:
  explicit FunctionSource(std::function<platform::PoseResult(std::int64_t)> f) : f_(std::move(f)) {}
  platform::PoseResult ResultAt(std::int64_t runTimeUs) const override { return f_(runTimeUs); }

 private:
  std::function<platform::PoseResult(std::int64_t)> f_;
};

// A tracker whose results the test hands over from a thread of its own, at the moment it chooses.
class HandTracker final : public platform::IPoseTracker {
 public:
  std::vector<std::string> Initialize(const std::vector<std::string>&) override { return {}; }
  void ObserveLandmarks(LandmarksListener l) override { landmarks = std::move(l); }
  void ObserveWorldLandmarks(WorldLandmarksListener l) override { world = std::move(l); }
  void StartRun(platform::SidePackets) override { running = true; }
  void Stop() override { running = false; }
  bool IsRunning() const override { return running; }
  bool AddTextureFrame(std::shared_ptr<platform::TextureFrame> frame, std::int64_t) override {
    frame->Release();
    if (onFrame) onFrame();
    return running;
  }
  // Delivers these image lists, one after the other, on a thread of the tracker.
  void Deliver(std::vector<std::shared_ptr<const platform::NormalizedLandmarkList>> lists) {
    std::thread t([&] {
      for (auto& l : lists) landmarks(l, ++stamp);
    });
    t.join();
  }
  // Delivers one result with both lists on a thread of the tracker.
  void Deliver(std::shared_ptr<const platform::NormalizedLandmarkList> image,
               std::shared_ptr<const platform::LandmarkList> worldList) {
    std::thread t([&] {
      ++stamp;
      landmarks(image, stamp);
      world(worldList, stamp);
    });
    t.join();
  }
  LandmarksListener landmarks;
  WorldLandmarksListener world;
  // Called on the main thread for every frame handed over.
  std::function<void()> onFrame;
  bool running = false;
  std::int64_t stamp = 0;
};

// The camera-scene pipeline on a test player at 60 frames per second: a 160 x 120 test-pattern
// camera, a deterministic landmark feed (one result per frame, from the "tpose" script unless a test
// says otherwise), the camera permission granted, a canvas with the camera picture and the overlay,
// the robot object with the facade, and the pose object (graph, solution, driver).
class PoseScene : public ::testing::Test {
 protected:
  PoseScene() {
    auto screen = std::make_shared<engine::SimulatedScreen>(320, 240, 160.0f);
    player.Context().Store().Set<engine::ScreenDriver>(screen);
    permissions = std::make_shared<platform::ScriptedPermissions>();
    permissions->SetGranted(kCamera, true);
    platform::Services::Register<platform::IRuntimePermissions>(permissions);
    camera = platform::TestPatternCamera::Create({160, 120, 30});
    platform::Services::Register<platform::ICameraCapture>(camera);
    feedSettings.pacing = platform::LandmarkFeedSettings::Pacing::PerFrame;
    feedSettings.assetsFolder = ShippedModels();
    generator = std::make_shared<platform::PoseGenerator>(platform::PoseGenerator::Script("tpose"), 160.0f / 120.0f);
  }

  // Makes the feed (after a test changed its settings or source) and the simulated robot.
  void MakeFeedAndRobot() {
    feed = std::make_shared<platform::LandmarkFeed>(source ? source : generator, feedSettings,
                                                    player.Context().GetClock());
    platform::Services::Register<platform::IPoseTracker>(feed);
    sim = std::make_shared<platform::SimulatedRobot>();
    platform::Services::Register<platform::IBleCentral>(sim);
  }

  // Makes the feed (after a test changed its settings or source) and the scene, and starts it up.
  void Build(bool withCamera = true) {
    MakeFeedAndRobot();
    // The creation callbacks run when the scope closes, in creation order, as a scene load runs them.
    engine::ConstructionScope scope;
    auto& robotObject = engine::CreateObject("Robot");
    robotObject.AddComponent<quor::BleRobot>();
    control = &robotObject.AddComponent<quor::QuorControl>();
    robotObject.AddComponent<quor::QuorControlManager>();
    if (withCamera) cameraCapture = &engine::CreateObject("Camera").AddComponent<quor::CameraCapture>();
    auto& canvasObject = engine::CurrentWorld().CreateObject<engine::RectTransform>("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    picture = &engine::CreateRect("Picture", &canvasObject.GetTransform(),
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 240}})
                   .GetSceneObject()
                   .AddComponent<engine::RawImage>();
    annotation = &quor::PoseLandmarkListAnnotation2D::Create(picture->GetTransform());
    overlay = &canvasObject.AddComponent<quor::PoseLandmarkListAnnotationController2D>(
        [this](quor::PoseLandmarkListAnnotationController2D& c) { c.fields.annotation = annotation; });
    auto& ai = engine::CreateObject("AI");
    graph = &ai.AddComponent<quor::PoseTrackingGraph>();
    solution = &ai.AddComponent<quor::PoseTrackingSolution>(
        [this](quor::PoseTrackingSolution& s) { s.fields.poseLandmarksAnnotationController = overlay; });
    driver = &ai.AddComponent<quor::AIcontroller>();
  }

  // Runs frames until the task completed (a watchdog of 30 s of frames).
  template <class T>
  void Await(const engine::Task<T>& task) {
    ASSERT_TRUE(player.StepUntil([&] { return task.IsCompleted(); }, 1800)) << "the task never completed";
  }

  // Builds, starts tracking through the facade and waits until it runs.
  void StartTracking() {
    Build();
    player.Step();
    auto started = control->StartAIAsync();
    Await(started);
    if (!started.IsCompletedSuccessfully())
      for (const auto& e : log.Entries()) ADD_FAILURE() << e.message;
    ASSERT_TRUE(started.IsCompletedSuccessfully());
    ASSERT_TRUE(driver->Playing());
  }

  // The message of a faulted task's exception.
  template <class T>
  static std::string Error(const engine::Task<T>& task) {
    try {
      task.Result();
    } catch (const std::exception& e) {
      return e.what();
    }
    return "(no error)";
  }

  engine::TestPlayer player{1.0 / 60.0};
  testing_support::LogWatcher log;
  std::shared_ptr<platform::ScriptedPermissions> permissions;
  std::shared_ptr<platform::TestPatternCamera> camera;
  platform::LandmarkFeedSettings feedSettings;
  std::shared_ptr<platform::PoseGenerator> generator;
  std::shared_ptr<platform::ILandmarkSource> source;
  std::shared_ptr<platform::LandmarkFeed> feed;
  std::shared_ptr<platform::SimulatedRobot> sim;
  quor::QuorControl* control = nullptr;
  quor::CameraCapture* cameraCapture = nullptr;
  engine::RawImage* picture = nullptr;
  quor::PoseLandmarkListAnnotation2D* annotation = nullptr;
  quor::PoseLandmarkListAnnotationController2D* overlay = nullptr;
  quor::PoseTrackingGraph* graph = nullptr;
  quor::PoseTrackingSolution* solution = nullptr;
  quor::AIcontroller* driver = nullptr;
};

}  // namespace pose_tests
