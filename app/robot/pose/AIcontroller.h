#pragma once

#include <array>
#include <optional>

#include "app/foundation/binding/BindableSingleton.h"
#include "app/robot/pose/PoseTrackingGraph.h"
#include "app/robot/pose/PoseTrackingSolution.h"
#include "app/robot/useraction/TimedLandmark.h"
#include "engine/async/Task.h"
#include "engine/events/Event.h"

namespace quor {

// The pose driver: the one component through which the app starts and stops camera pose tracking
// and receives its results. Once per frame it takes the newest lists the solution published, turns
// the eight landmarks the robot features need into time-stamped samples (raising OnTrackingUpdated
// for a new 3D set) and runs the T-pose test, which raises OnTPoseEnter and OnTPoseExit.
class AIcontroller : public Lumard::Binding::BindableSingleton<AIcontroller> {
 public:
  // Fraction of the torso height allowed as the summed vertical deviation of one arm.
  static constexpr float Y_CALIBRATION_VALUE = 0.2f;
  // Multiple of the shoulder width by which each wrist must reach beyond its shoulder.
  static constexpr float X_CALIBRATION_MULTIPLIER = 1.0f;
  // How long a start may take before it fails with a time-out, in seconds.
  static constexpr double kStartTimeoutSeconds = 10.0;

  engine::Event<> OnTPoseEnter;
  engine::Event<> OnTPoseExit;
  engine::Event<> OnAIReady;
  engine::Event<> OnTrackingUpdated;

  // Completes with true once tracking runs, after raising OnAIReady. Fails with AIStatusException
  // "Tried to start AI session while already in progress" while playing; a start asked for while
  // another is still waiting joins it. Fails with the solution's error when the start fails (camera
  // permission, image source, model files, graph), or with a TimeoutException after
  // kStartTimeoutSeconds; Playing then stays clear and the pipeline is stopped.
  engine::Task<bool> StartAI();
  // Stops tracking and raises OnTPoseExit; AIStatusException "Tried to stop AI session when already
  // not in progress" when not playing.
  void StopAI();

  bool Playing() const { return playing_; }
  bool IsReady() const { return isReady_; }
  bool IsTracking() const { return isTracking_; }

  // The newest samples; none before the first list was taken.
  const std::optional<TimedLandmark>& RightHipLandmark3D() const { return samples3D_[0]; }
  const std::optional<TimedLandmark>& LeftHipLandmark3D() const { return samples3D_[1]; }
  const std::optional<TimedLandmark>& RightShoulderLandmark3D() const { return samples3D_[2]; }
  const std::optional<TimedLandmark>& LeftShoulderLandmark3D() const { return samples3D_[3]; }
  const std::optional<TimedLandmark>& RightElbowLandmark3D() const { return samples3D_[4]; }
  const std::optional<TimedLandmark>& LeftElbowLandmark3D() const { return samples3D_[5]; }
  const std::optional<TimedLandmark>& RightWristLandmark3D() const { return samples3D_[6]; }
  const std::optional<TimedLandmark>& LeftWristLandmark3D() const { return samples3D_[7]; }
  const std::optional<TimedLandmark>& RightHipLandmark2D() const { return samples2D_[0]; }
  const std::optional<TimedLandmark>& LeftHipLandmark2D() const { return samples2D_[1]; }
  const std::optional<TimedLandmark>& RightShoulderLandmark2D() const { return samples2D_[2]; }
  const std::optional<TimedLandmark>& LeftShoulderLandmark2D() const { return samples2D_[3]; }
  const std::optional<TimedLandmark>& RightElbowLandmark2D() const { return samples2D_[4]; }
  const std::optional<TimedLandmark>& LeftElbowLandmark2D() const { return samples2D_[5]; }
  const std::optional<TimedLandmark>& RightWristLandmark2D() const { return samples2D_[6]; }
  const std::optional<TimedLandmark>& LeftWristLandmark2D() const { return samples2D_[7]; }

  // The ten samples a user action is made of, in its lists' order: the 3D hips, shoulders, elbows
  // and wrists (right, then left) and the 2D hips; none unless all ten are there.
  std::optional<std::array<const TimedLandmark*, 10>> UserActionSamples() const;

  // The landmark indices the samples are taken from, in the order above.
  static constexpr std::array<int, 8> kSampledLandmarks = {24, 23, 12, 11, 14, 13, 16, 15};

  // Whether these 2D samples (in the order above) make a T-pose.
  static bool IsTPose(const std::array<StrippedVector3, 8>& samples2D);

  ENGINE_DESCRIBED(AIcontroller)

 protected:
  // Scene start: hooks the facade's pose handlers, finds the solution and the graph, sets IsReady.
  void OnStart() override;
  // The frame's sample update and T-pose test.
  void OnUpdate() override;
  void OnDestroy() override;

 private:
  engine::Task<bool> RunStart();
  void TakeSamples(std::array<std::optional<TimedLandmark>, 8>& samples, const auto& list);
  void TPoseTest();

  engine::Ref<PoseTrackingSolution> solution_;
  engine::Ref<PoseTrackingGraph> graph_;
  std::array<std::optional<TimedLandmark>, 8> samples3D_;
  std::array<std::optional<TimedLandmark>, 8> samples2D_;
  bool playing_ = false;
  bool isReady_ = false;
  bool isTracking_ = false;
  float timer_ = 0;
  bool inTPose_ = false;
  // Held, not only compared: a list freed and another made at its address must not pass for it.
  std::shared_ptr<const platform::LandmarkList> lastLandmark3d_;
  std::shared_ptr<const platform::NormalizedLandmarkList> lastLandmark_;
  // The start still waiting, which a second start joins.
  engine::Task<bool> pendingStart_;
};

}  // namespace quor
