#pragma once

#include <deque>
#include <map>
#include <optional>

#include "app/robot/pose/GraphRunner.h"
#include "app/robot/pose/PoseTrackingResult.h"
#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/TaskCompletionSource.h"

namespace quor {

// The body-pose graph: which landmark model it loads, its smoothing and segmentation settings and
// the two confidence thresholds, the side packets of a run, and its two landmark output streams. The
// solution on the same object decides when a run starts and stops; the pose driver waits for Ready.
class PoseTrackingGraph : public GraphRunner {
 public:
  using LandmarksListener = platform::IPoseTracker::LandmarksListener;
  using WorldLandmarksListener = platform::IPoseTracker::WorldLandmarksListener;

  // NOLINTBEGIN(readability-identifier-naming): the system's _Names, which C++ reserves, lose the
  // leading underscore and gain a trailing one.
  static constexpr const char* InputStreamName_ = "input_video";
  static constexpr const char* PoseLandmarksStreamName_ = "pose_landmarks";
  static constexpr const char* PoseWorldLandmarksStreamName_ = "pose_world_landmarks";
  // NOLINTEND(readability-identifier-naming)

  struct Fields {
    ModelComplexity modelComplexity = ModelComplexity::Full;
    bool smoothLandmarks = true;
    bool enableSegmentation = true;
    bool smoothSegmentation = true;
    float minDetectionConfidence = 0.8f;
    float minTrackingConfidence = 0.8f;
  };
  Fields fields;

  // NOLINTBEGIN(readability-identifier-naming): the graph's properties keep the system's names.
  float minDetectionConfidence() const { return fields.minDetectionConfidence; }
  // Stores the value clamped to 0..1 (NaN counts as 0).
  void minDetectionConfidence(float value);
  float minTrackingConfidence() const { return fields.minTrackingConfidence; }
  void minTrackingConfidence(float value);
  // NOLINTEND(readability-identifier-naming)

  // The side packets of the current run have been built; cleared on stop.
  bool Ready() const { return ready_; }

  // Sets the listener of "pose_landmarks" (or "pose_world_landmarks") for the next run: it is called
  // on the tracker's thread with the list, or none when the picture held no person, and the
  // timestamp in microseconds. An empty function removes it.
  void OnPoseLandmarksOutput(LandmarksListener listener);
  void OnPoseWorldLandmarksOutput(WorldLandmarksListener listener);

  // Starts a run for this source: in the synchronous mode it collects the results for WaitNextAsync;
  // then it builds the side packets (logged), sets Ready and starts the tracker.
  void StartRun(const ImageSource& imageSource, RunningMode runningMode);
  // Ends the run and clears Ready.
  void Stop() override;
  // Synchronous mode only: the next result of the run; InvalidOperationException in the other mode.
  engine::Task<PoseTrackingResult> WaitNextAsync();

  // The side packets of the last run, for the diagnostics of a run.
  const platform::SidePackets& SidePackets() const { return sidePackets_; }

  ENGINE_COPY_FIELDS(PoseTrackingGraph, fields)

 protected:
  // "pose_detection.bytes" and the landmark model of the complexity; throws InvalidOperationException
  // "Invalid model complexity: {0}" for a value outside the three.
  std::vector<std::string> RequestDependentAssets() const override;

 private:
  void CollectSyncResult(std::int64_t timestamp, const PoseTrackingResult& part, bool world);

  bool ready_ = false;
  RunningMode runningMode_ = RunningMode::Async;
  LandmarksListener landmarksListener_;
  WorldLandmarksListener worldListener_;
  platform::SidePackets sidePackets_;
  // Synchronous mode: results by timestamp until both streams gave theirs, then complete ones.
  std::map<std::int64_t, std::pair<PoseTrackingResult, int>> partialResults_;
  std::deque<PoseTrackingResult> syncResults_;
  std::optional<engine::TaskCompletionSource<PoseTrackingResult>> waiting_;
};

}  // namespace quor
