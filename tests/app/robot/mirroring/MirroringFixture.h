#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/robot/collision/CollisionSkeletonController.h"
#include "app/robot/mirroring/ArmAngles.h"
#include "app/robot/mirroring/UserActionPlayer.h"
#include "app/robot/useraction/UserActionController.h"
#include "app/robot/useraction/UserActionManager.h"
#include "app/robot/useraction/UserActionRecorder.h"
#include "platform/files/TemporaryAppFolders.h"
#include "tests/app/robot/pose/PoseFixture.h"

namespace mirroring_tests {

// The mirroring scene on the generated pose feed at 60 frames per second: the pose object (graph,
// solution, driver) made first, then the robot object with the transport, the facade, the storage,
// the user-action controller and then the player, so that within a frame the driver updates before
// the controller and the controller before the player. The simulated robot is connected and
// tracking runs before a test begins.
class MirroringScene : public pose_tests::PoseScene {
 public:
  // What the simulated robot decoded, with the engine time it was received at.
  struct Received {
    double time;
    platform::SimulatedRobotState state;
  };
  // One tracking update as the driver published it: when, the tracker's arm angles, and its ten
  // samples in the driver's order (3D hips, shoulders, elbows, wrists, right then left; 2D hips).
  struct Arrival {
    double time;
    quor::ArmAngles right, left;
    std::vector<quor::StrippedVector3> samples;
  };

 protected:
  MirroringScene() {
    permissions->SetGranted("android.permission.BLUETOOTH_SCAN", true);
    permissions->SetGranted("android.permission.BLUETOOTH_CONNECT", true);
    folders = std::make_shared<platform::TemporaryAppFolders>();
    platform::Services::Register<platform::IAppFolders>(folders);
  }

  // Builds the scene on these keyframes (or on `source` when a test set one), connects the robot and starts tracking;
  // `withDriver` false leaves the pose object out, `track` false leaves tracking off.
  void Start(std::vector<platform::PoseKeyframe> keyframes, bool withDriver = true, bool track = true) {
    generator = std::make_shared<platform::PoseGenerator>(std::move(keyframes), 160.0f / 120.0f);
    MakeFeedAndRobot();
    {
      engine::ConstructionScope scope;
      cameraCapture = &engine::CreateObject("Camera").AddComponent<quor::CameraCapture>();
      if (withDriver) {
        auto& ai = engine::CreateObject("AI");
        graph = &ai.AddComponent<quor::PoseTrackingGraph>();
        solution = &ai.AddComponent<quor::PoseTrackingSolution>();
        driver = &ai.AddComponent<quor::AIcontroller>();
        recorder = &ai.AddComponent<quor::UserActionRecorder>();
      }
      auto& robotObject = engine::CreateObject("Robot");
      robot = &robotObject.AddComponent<quor::BleRobot>();
      control = &robotObject.AddComponent<quor::QuorControl>();
      robotObject.AddComponent<quor::QuorControlManager>();
      storage = &robotObject.AddComponent<quor::UserActionManager>();
      controller = &robotObject.AddComponent<quor::UserActionController>();
      if (withSkeleton) skeleton = &quor::CollisionSkeletonController::AddTo(robotObject);
      mirror = &robotObject.AddComponent<quor::UserActionPlayer>();
    }
    if (driver) arrivals_ = driver->OnTrackingUpdated.Connect([this] { NoteArrival(); });
    ended_ = mirror->OnPlayEnded().Connect([this](const std::string& id) { endings.push_back(id); });
    player.Step();
    robot->Connect();
    ASSERT_TRUE(player.StepUntil([this] { return robot->IsConnected(); }, 600)) << "the link never came up";
    if (!driver || !track) return;
    auto started = control->StartAIAsync();
    Await(started);
    ASSERT_TRUE(started.IsCompletedSuccessfully()) << Error(started);
    trackingFrom = Now();
  }

  double Now() { return player.Clock().Now(); }
  void Run(double seconds) { player.StepSeconds(seconds); }

  // The decoded frames received from `from` on.
  std::vector<Received> FramesSince(double from) const {
    std::vector<Received> states;
    for (const auto& frame : sim->Frames()) {
      platform::SimulatedRobotState decoded;
      if (frame.time >= from && platform::SimulatedRobot::Decode(frame.bytes, decoded))
        states.push_back({frame.time, decoded});
    }
    return states;
  }

  // The lowest and highest of an arm channel over the arrivals within [from, to].
  template <class F>
  std::pair<float, float> ArrivedRange(double from, double to, F channel) const {
    float low = 1e9f, high = -1e9f;
    for (const auto& a : arrivalLog) {
      if (a.time < from || a.time > to) continue;
      low = std::min(low, channel(a));
      high = std::max(high, channel(a));
    }
    return {low, high};
  }

  std::shared_ptr<platform::TemporaryAppFolders> folders;
  quor::BleRobot* robot = nullptr;
  quor::UserActionManager* storage = nullptr;
  quor::UserActionController* controller = nullptr;
  quor::UserActionPlayer* mirror = nullptr;
  // The app's collision skeleton on the robot object; a test may leave it out before Start.
  bool withSkeleton = true;
  quor::CollisionSkeletonController* skeleton = nullptr;
  quor::UserActionRecorder* recorder = nullptr;
  std::vector<Arrival> arrivalLog;
  std::vector<std::string> endings;
  double trackingFrom = 0;

 private:
  void NoteArrival() {
    auto vec = [](const std::optional<quor::TimedLandmark>& s) {
      const auto& v = *s->Landmark();
      return engine::Vector3{v.X, v.Y, v.Z};
    };
    auto arm = [&](const auto& shoulder, const auto& wrist) {
      return quor::ArmAngles::Of(quor::ArmAngles::Normalized(vec(shoulder) - vec(wrist)));
    };
    Arrival a{Now(),
              arm(driver->RightShoulderLandmark3D(), driver->RightWristLandmark3D()),
              arm(driver->LeftShoulderLandmark3D(), driver->LeftWristLandmark3D()),
              {}};
    if (auto samples = driver->UserActionSamples())
      for (const quor::TimedLandmark* sample : *samples) a.samples.push_back(*sample->Landmark());
    arrivalLog.push_back(std::move(a));
  }

  engine::ScopedConnection arrivals_;
  engine::ScopedConnection ended_;
};

// A keyframe of the generated person.
inline platform::PoseKeyframe Pose(double time, float rightPitch, float rightYaw = 0, float leftPitch = 90,
                                   float bodyYaw = 0, float hipWidth = 0.1f) {
  platform::PoseKeyframe k;
  k.time = time;
  k.rightArmPitch = rightPitch;
  k.rightArmYaw = rightYaw;
  k.leftArmPitch = leftPitch;
  k.bodyYaw = bodyYaw;
  k.hipWidth = hipWidth;
  return k;
}

}  // namespace mirroring_tests
