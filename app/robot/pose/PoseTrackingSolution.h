#pragma once

#include <exception>
#include <memory>

#include "app/robot/camera/Bootstrap.h"
#include "app/robot/camera/ImageSource.h"
#include "app/robot/pose/PoseTrackingGraph.h"
#include "app/robot/pose/TextureFramePool.h"
#include "app/robot/skeleton/PoseLandmarkListAnnotationController2D.h"
#include "engine/async/Routine.h"
#include "engine/events/Event.h"
#include "engine/scene/World.h"

namespace quor {

// Connects the camera to the pose graph and the graph to the app. Play starts the current image
// source and a run of the graph, then hands the newest camera picture to the graph once per frame
// through a pool of at most 10 frames (a picture is skipped when none is free). The graph's landmark
// lists arrive on its thread; the 2D list goes to the overlay, and both are published on the main
// thread at the end of the frame they arrived in, as CurrentTracking and CurrentTracking3D: every
// published list is a new, never changed object, and both stay published after a stop.
//
// A start that fails (permission refused, camera not started, model files missing, graph not
// started) is logged and leaves the solution in the Failed state with its error, which the pose
// driver's start reports.
class PoseTrackingSolution : public engine::Component {
 public:
  enum class State { Idle, Starting, Running, Failed };

  struct Fields {
    engine::Ref<PoseLandmarkListAnnotationController2D> poseLandmarksAnnotationController;
    RunningMode runningMode = RunningMode::Async;
    // Makes the persistent start-up object when none exists; empty for an object with a Bootstrap.
    engine::Template bootstrapTemplate;
  };
  Fields fields;

  // Raised on the main thread after CurrentTracking (or CurrentTracking3D) was replaced.
  engine::Event<> OnTrackingUpdated;
  engine::Event<> OnTracking3DUpdated;

  // The newest published lists; null until the first.
  const std::shared_ptr<const platform::NormalizedLandmarkList>& CurrentTracking() const { return currentTracking_; }
  const std::shared_ptr<const platform::LandmarkList>& CurrentTracking3D() const { return currentTracking3D_; }

  // Starts (or restarts: an earlier loop, with its camera and run, is stopped first) the frame loop.
  void Play();
  // Stops the frame loop, the image source and the graph.
  void Stop();
  // Sets the pause flag and pauses the image source; the frame loop idles.
  void Pause();
  // Clears the pause flag and resumes the image source.
  void Resume();

  State GetState() const { return state_; }
  // Why the last start failed, or null.
  std::exception_ptr StartError() const { return startError_; }
  bool isPaused() const { return isPaused_; }  // NOLINT(readability-identifier-naming)
  // The frame pool, for the pipeline's checks.
  const TextureFramePool& FramePool() const { return *pool_; }

  // Forwarding properties of the graph on the same object, with the graph's names.
  // NOLINTBEGIN(readability-identifier-naming): the system's property names.
  ModelComplexity modelComplexity() const;
  void modelComplexity(ModelComplexity value);
  float minDetectionConfidence() const;
  void minDetectionConfidence(float value);
  float minTrackingConfidence() const;
  void minTrackingConfidence(float value);
  // NOLINTEND(readability-identifier-naming)

  ENGINE_COPY_FIELDS(PoseTrackingSolution, fields)

 protected:
  void OnCreate() override;
  // Scene start: finds or makes the persistent "Bootstrap", has it build this scene's image sources
  // and waits until it has finished its own start-up.
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Routine WaitForBootstrap();
  engine::Routine Run();
  engine::Routine WaitForNextValue();
  // Registers the landmark listeners (asynchronous mode) and sets the overlay up for the source.
  void OnStartRun();
  void Fail(std::exception_ptr error);
  void PublishTracking(std::shared_ptr<const platform::NormalizedLandmarkList> list);
  void PublishTracking3D(std::shared_ptr<const platform::LandmarkList> list);
  PoseTrackingGraph& Graph() const;

  engine::Ref<PoseTrackingGraph> graph_;
  engine::Ref<Bootstrap> bootstrap_;
  std::shared_ptr<TextureFramePool> pool_ = TextureFramePool::Create();
  // The source the loop plays, held while the loop runs.
  std::shared_ptr<ImageSource> source_;
  engine::RoutineHandle loop_;
  bool loopStarted_ = false;
  bool isPaused_ = false;
  State state_ = State::Idle;
  std::exception_ptr startError_;
  std::shared_ptr<const platform::NormalizedLandmarkList> currentTracking_;
  std::shared_ptr<const platform::LandmarkList> currentTracking3D_;
};

}  // namespace quor
