#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Clock.h"
#include "platform/pose/ILandmarkSource.h"
#include "platform/pose/IPoseTracker.h"
#include "platform/pose/LandmarkRecording.h"

namespace platform {

// How the landmark feed runs.
struct LandmarkFeedSettings {
  enum class Pacing {
    // One result per added frame, delivered before AddTextureFrame returns (on the feed's thread all
    // the same), so that tests know the frame in which each result arrives.
    PerFrame,
    // Results on the feed's own clock, as a tracker on a phone gives them: `resultsPerSecond` of
    // them, each for the newest frame added at least `latencySeconds` before; older frames waiting
    // are skipped.
    Clocked,
  };
  Pacing pacing = Pacing::Clocked;
  double resultsPerSecond = 30;
  double latencySeconds = 0.03;
  // Where the model files named to Initialize are.
  std::filesystem::path assetsFolder;
  // When set, each run's results are written there when the run stops (a replayable recording).
  std::filesystem::path recordFile;
};

// The body-pose tracker of this build: no pose model can run here, so its results come from a
// landmark source (a pose generator or a recording) for the time of each frame since the run's
// first one. The model files only have to be there and be the feed's own. Results are made and
// handed to the listeners on the feed's thread, which each run starts and Stop joins.
class LandmarkFeed final : public IPoseTracker {
 public:
  // The first bytes of every model file the feed accepts.
  static constexpr std::string_view kModelHeader = "quor landmark feed";

  // A feed on `clock` (the context's, which outlives the feed); throws ArgumentException for a
  // missing source or a pacing whose rate is not positive or whose latency is negative.
  LandmarkFeed(std::shared_ptr<const ILandmarkSource> source, LandmarkFeedSettings settings,
               const engine::Clock& clock);
  ~LandmarkFeed() override;
  LandmarkFeed(const LandmarkFeed&) = delete;
  LandmarkFeed& operator=(const LandmarkFeed&) = delete;

  std::vector<std::string> Initialize(const std::vector<std::string>& assetNames) override;
  void ObserveLandmarks(LandmarksListener listener) override;
  void ObserveWorldLandmarks(WorldLandmarksListener listener) override;
  void StartRun(SidePackets sidePackets) override;
  void Stop() override;
  bool IsRunning() const override { return running_; }
  bool AddTextureFrame(std::shared_ptr<TextureFrame> frame, std::int64_t timestampUs) override;

  // Replaces the source for the next run.
  void Source(std::shared_ptr<const ILandmarkSource> source);
  const std::shared_ptr<const ILandmarkSource>& Source() const { return source_; }
  const LandmarkFeedSettings& Settings() const { return settings_; }
  // The side packets of the current (or last) run.
  const SidePackets& RunSidePackets() const { return sidePackets_; }
  // How many frames the feed holds now (waiting or being worked on). Any thread.
  int FramesHeld() const;
  // How many results the current (or last) run delivered. Any thread.
  int ResultsDelivered() const;

 private:
  struct Job {
    std::shared_ptr<TextureFrame> frame;
    std::int64_t timestampUs;
    // The time since the run's first frame, which the source is asked for.
    std::int64_t runTimeUs;
    double addedAt;
  };

  void Work();
  void WorkPerFrame(std::unique_lock<std::mutex>& lock);
  void WorkClocked(std::unique_lock<std::mutex>& lock);
  // Makes the job's result and hands it to the listeners; the lock is not held.
  void Deliver(Job job);
  void ReleaseQueued();

  std::shared_ptr<const ILandmarkSource> source_;
  LandmarkFeedSettings settings_;
  const engine::Clock& clock_;
  std::optional<engine::MainThreadDispatcher> dispatcher_;

  // Main-thread state.
  bool prepared_ = false;
  bool running_ = false;
  SidePackets sidePackets_;
  std::int64_t firstTimestampUs_ = 0;
  std::int64_t lastTimestampUs_ = 0;
  bool anyFrame_ = false;
  LandmarksListener landmarksListener_;
  WorldLandmarksListener worldListener_;
  std::thread worker_;

  // Shared with the worker, under mutex_.
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable delivered_;
  std::deque<Job> queue_;
  bool stopping_ = false;
  int inHand_ = 0;
  int results_ = 0;

  // Worker-only while a run goes; read by the main thread after the join.
  LandmarkRecording recording_;
};

}  // namespace platform
