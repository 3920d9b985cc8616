/*
 * Configures and starts the landmark run and, in the synchronous mode, pairs the two output
 * streams into single results. In the asynchronous mode the registered listeners go straight to
 * the tracker, so they must be set before StartRun. In the synchronous mode each list is posted to
 * the main thread, where CollectSyncResult joins the halves and either completes a waiting task or
 * queues the result for WaitNextAsync. The ready flag gates both ends of that path, and Stop
 * clears it along with everything collected.
 */
#include "app/robot/pose/PoseTrackingGraph.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace quor {

namespace {

// Comparisons with NaN are false, so clamp alone would hand NaN back; it is caught first.
float Clamp01(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }
const char* Bool(bool value) { return value ? "True" : "False"; }

}  // namespace

void PoseTrackingGraph::minDetectionConfidence(float value) { fields.minDetectionConfidence = Clamp01(value); }
void PoseTrackingGraph::minTrackingConfidence(float value) { fields.minTrackingConfidence = Clamp01(value); }

void PoseTrackingGraph::OnPoseLandmarksOutput(LandmarksListener listener) { landmarksListener_ = std::move(listener); }
void PoseTrackingGraph::OnPoseWorldLandmarksOutput(WorldLandmarksListener listener) {
  worldListener_ = std::move(listener);
}

std::vector<std::string> PoseTrackingGraph::RequestDependentAssets() const {
  // The same field is read again in StartRun for "model_complexity", so it must not change between
  // Initialize and StartRun, or the number would not match the loaded file.
  switch (fields.modelComplexity) {
    case ModelComplexity::Lite: return {"pose_detection.bytes", "pose_landmark_lite.bytes"};
    case ModelComplexity::Full: return {"pose_detection.bytes", "pose_landmark_full.bytes"};
    case ModelComplexity::Heavy: return {"pose_detection.bytes", "pose_landmark_heavy.bytes"};
  }
  throw engine::InvalidOperationException("Invalid model complexity: " +
                                          std::to_string(static_cast<int>(fields.modelComplexity)));
}

void PoseTrackingGraph::StartRun(const ImageSource& imageSource, RunningMode runningMode) {
  platform::IPoseTracker* tracker = Tracker();
  if (!tracker) throw engine::InvalidOperationException("This platform has no pose tracker.");
  runningMode_ = runningMode;
  partialResults_.clear();
  syncResults_.clear();
  if (runningMode == RunningMode::Sync) {
    // The results are polled: both streams' values of one timestamp make one result, collected on
    // the main thread.
    auto dispatcher = engine::MainThreadDispatcher::Current();
    engine::Ref<PoseTrackingGraph> self(this);
    tracker->ObserveLandmarks(
        [dispatcher, self](std::shared_ptr<const platform::NormalizedLandmarkList> list, std::int64_t timestamp) {
          dispatcher.Post([self, list, timestamp] {
            if (auto* graph = self.Get()) graph->CollectSyncResult(timestamp, {list, nullptr}, false);
          });
        });
    tracker->ObserveWorldLandmarks(
        [dispatcher, self](std::shared_ptr<const platform::LandmarkList> list, std::int64_t timestamp) {
          dispatcher.Post([self, list, timestamp] {
            if (auto* graph = self.Get()) graph->CollectSyncResult(timestamp, {nullptr, list}, true);
          });
        });
  } else {
    tracker->ObserveLandmarks(landmarksListener_);
    tracker->ObserveWorldLandmarks(worldListener_);
  }
  engine::Log::Info("Min Detection Confidence = {}", fields.minDetectionConfidence);
  engine::Log::Info("Min Tracking Confidence = {}", fields.minTrackingConfidence);

  platform::SidePackets sidePackets;
  SetImageTransformationOptions(sidePackets, imageSource, false);
  // A source at 90 degrees with only the horizontal flip gives horizontal false and vertical true,
  // as the flip moves to the other axis when the picture lies on its side. An unflipped source at
  // 180 takes the half turn and ends as rotation 0 with both flips true.
  const int sourceRotation = imageSource.rotation();
  const bool inverted = sourceRotation == 90 || sourceRotation == 270;
  const bool horizontal = !inverted && imageSource.isHorizontallyFlipped();
  const bool vertical = ((runningMode == RunningMode::Async) && imageSource.isVerticallyFlipped()) !=
                        (inverted && imageSource.isHorizontallyFlipped());
  AddOrientation(sidePackets, "output", sourceRotation, horizontal, vertical,
                 sourceRotation == 180 || (horizontal && vertical));
  sidePackets["model_complexity"] = static_cast<int>(fields.modelComplexity);
  sidePackets["smooth_landmarks"] = fields.smoothLandmarks;
  sidePackets["enable_segmentation"] = fields.enableSegmentation;
  sidePackets["smooth_segmentation"] = fields.smoothSegmentation;
  engine::Log::Info("Model Complexity = {}", static_cast<int>(fields.modelComplexity));
  engine::Log::Info("Smooth Landmarks = {}", Bool(fields.smoothLandmarks));
  engine::Log::Info("Enable Segmentation = {}", Bool(fields.enableSegmentation));
  engine::Log::Info("Smooth Segmentation = {}", Bool(fields.smoothSegmentation));
  sidePackets_ = sidePackets;
  // Set before the tracker starts, because CollectSyncResult drops parts and WaitNextAsync refuses
  // callers while it is clear.
  ready_ = true;
  StartGraph(std::move(sidePackets));
}

void PoseTrackingGraph::Stop() {
  // The tracker stops first so that no listener can post further parts; those already queued are
  // dropped if they run while the flag is clear.
  GraphRunner::Stop();
  ready_ = false;
  partialResults_.clear();
  syncResults_.clear();
  if (waiting_) {
    auto waiting = std::move(*waiting_);
    waiting_.reset();
    waiting.TrySetCanceled();
  }
}

// The world flag names the stream because the list itself cannot: it may be null when no person
// was seen. A null list still counts as its stream's part, so such a picture completes a result
// too.
void PoseTrackingGraph::CollectSyncResult(std::int64_t timestamp, const PoseTrackingResult& part, bool world) {
  if (!ready_) return;
  auto& [result, count] = partialResults_[timestamp];
  if (world) {
    result.poseWorldLandmarks = part.poseWorldLandmarks;
  } else {
    result.poseLandmarks = part.poseLandmarks;
  }
  if (++count < 2) return;
  // Copied before the erase, since result refers into the map entry that is about to go.
  PoseTrackingResult complete = result;
  partialResults_.erase(timestamp);
  if (waiting_) {
    // The source is moved out and the slot emptied before completion, so code resumed by the
    // result can ask for the next one and get a fresh source.
    auto waiting = std::move(*waiting_);
    waiting_.reset();
    waiting.TrySetResult(complete);
  } else {
    syncResults_.push_back(complete);
  }
}

// Queued results are handed out oldest first. With none queued, callers share one pending source,
// so two that wait at the same time receive the same result.
engine::Task<PoseTrackingResult> PoseTrackingGraph::WaitNextAsync() {
  if (runningMode_ != RunningMode::Sync || !ready_) {
    engine::TaskCompletionSource<PoseTrackingResult> refused;
    refused.TrySetException(std::make_exception_ptr(
        engine::InvalidOperationException("WaitNextAsync is for a run in the synchronous mode only.")));
    return refused.Task();
  }
  if (!syncResults_.empty()) {
    PoseTrackingResult next = syncResults_.front();
    syncResults_.pop_front();
    return engine::Task<>::FromResult(next);
  }
  if (!waiting_) waiting_.emplace();
  return waiting_->Task();
}

}  // namespace quor
