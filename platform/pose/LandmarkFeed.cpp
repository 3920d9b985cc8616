#include "platform/pose/LandmarkFeed.h"

#include <chrono>
#include <fstream>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"

namespace platform {

namespace {

// How long AddTextureFrame waits for a per-frame result before it gives up on it (wall time).
constexpr auto kPerFrameWait = std::chrono::seconds(5);
// How often the clocked worker looks at the clock while it waits for its next tick (wall time).
constexpr auto kClockPoll = std::chrono::milliseconds(1);

}  // namespace

LandmarkFeed::LandmarkFeed(std::shared_ptr<const ILandmarkSource> source, LandmarkFeedSettings settings,
                           const engine::Clock& clock)
    : source_(std::move(source)), settings_(std::move(settings)), clock_(clock) {
  if (!source_) throw engine::ArgumentNullException("A landmark feed needs a source.");
  if (!(settings_.resultsPerSecond > 0) || !(settings_.latencySeconds >= 0))
    throw engine::ArgumentException("A landmark feed needs a positive rate and a latency of 0 or more.");
}

LandmarkFeed::~LandmarkFeed() { Stop(); }

void LandmarkFeed::Source(std::shared_ptr<const ILandmarkSource> source) {
  if (!source) throw engine::ArgumentNullException("A landmark feed needs a source.");
  source_ = std::move(source);
}

std::vector<std::string> LandmarkFeed::Initialize(const std::vector<std::string>& assetNames) {
  Stop();
  std::vector<std::string> failures;
  for (const std::string& name : assetNames) {
    // A name is a file of the asset folder itself, never a path into somewhere else.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..") {
      failures.push_back("\"" + name + "\" is not the name of a model file");
      continue;
    }
    std::ifstream in(settings_.assetsFolder / name, std::ios::binary);
    if (!in) {
      failures.push_back("the model file " + name + " was not found in " + settings_.assetsFolder.string());
      continue;
    }
    std::string head(kModelHeader.size(), '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    if (in.gcount() != static_cast<std::streamsize>(head.size()) || head != kModelHeader)
      failures.push_back("the model file " + name + " is not one of the landmark feed's");
  }
  prepared_ = failures.empty();
  return failures;
}

void LandmarkFeed::ObserveLandmarks(LandmarksListener listener) {
  if (!running_) landmarksListener_ = std::move(listener);
}

void LandmarkFeed::ObserveWorldLandmarks(WorldLandmarksListener listener) {
  if (!running_) worldListener_ = std::move(listener);
}

void LandmarkFeed::StartRun(SidePackets sidePackets) {
  if (running_) throw engine::InvalidOperationException("The pose tracker is running already.");
  if (!prepared_) throw engine::InvalidOperationException("The pose tracker was not prepared for a run.");
  prepared_ = false;  // every run is prepared afresh
  dispatcher_ = engine::MainThreadDispatcher::Current();
  sidePackets_ = std::move(sidePackets);
  anyFrame_ = false;
  recording_ = LandmarkRecording();
  {
    std::lock_guard lock(mutex_);
    stopping_ = false;
    results_ = 0;
  }
  running_ = true;
  worker_ = std::thread([this] { Work(); });
}

void LandmarkFeed::Stop() {
  if (!running_) return;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  delivered_.notify_all();
  worker_.join();
  running_ = false;
  ReleaseQueued();
  landmarksListener_ = nullptr;
  worldListener_ = nullptr;
  if (!settings_.recordFile.empty()) {
    try {
      recording_.Save(settings_.recordFile);
    } catch (const std::exception& e) {
      engine::Log::Error("The landmark recording could not be written to {}: {}", settings_.recordFile.string(),
                         e.what());
    }
  }
}

bool LandmarkFeed::AddTextureFrame(std::shared_ptr<TextureFrame> frame, std::int64_t timestampUs) {
  if (!frame) return false;
  if (!running_ || (anyFrame_ && timestampUs <= lastTimestampUs_)) {
    frame->Release();
    return false;
  }
  if (!anyFrame_) firstTimestampUs_ = timestampUs;
  anyFrame_ = true;
  lastTimestampUs_ = timestampUs;
  std::unique_lock lock(mutex_);
  const int ticket = results_ + static_cast<int>(queue_.size()) + inHand_ + 1;
  queue_.push_back({std::move(frame), timestampUs, timestampUs - firstTimestampUs_, clock_.Now()});
  wake_.notify_all();
  if (settings_.pacing == LandmarkFeedSettings::Pacing::PerFrame) {
    // The result is delivered on the feed's thread while this call waits for it, so that the frame
    // it arrives in is known.
    if (!delivered_.wait_for(lock, kPerFrameWait, [&] { return results_ >= ticket || stopping_; }))
      engine::Log::Warning("The landmark feed gave no result for a frame within 5 s.");
  }
  return true;
}

int LandmarkFeed::FramesHeld() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(queue_.size()) + inHand_;
}

int LandmarkFeed::ResultsDelivered() const {
  std::lock_guard lock(mutex_);
  return results_;
}

void LandmarkFeed::Work() {
  std::unique_lock lock(mutex_);
  if (settings_.pacing == LandmarkFeedSettings::Pacing::PerFrame) {
    WorkPerFrame(lock);
  } else {
    WorkClocked(lock);
  }
}

void LandmarkFeed::WorkPerFrame(std::unique_lock<std::mutex>& lock) {
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    Job job = std::move(queue_.front());
    queue_.pop_front();
    ++inHand_;
    lock.unlock();
    Deliver(std::move(job));
    lock.lock();
    --inHand_;
    ++results_;
    delivered_.notify_all();
  }
}

void LandmarkFeed::WorkClocked(std::unique_lock<std::mutex>& lock) {
  const double period = 1.0 / settings_.resultsPerSecond;
  double nextTick = clock_.Now();
  while (true) {
    // The context's clock may be a test's manual one, which no condition variable can wait for: the
    // worker looks at it every millisecond instead.
    wake_.wait_for(lock, kClockPoll, [&] { return stopping_; });
    if (stopping_) return;
    const double now = clock_.Now();
    if (now < nextTick) continue;
    nextTick = now - nextTick > period ? now + period : nextTick + period;
    // The newest frame that has waited out the latency; the older ones are skipped.
    std::optional<Job> chosen;
    std::vector<std::shared_ptr<TextureFrame>> skipped;
    while (!queue_.empty() && queue_.front().addedAt + settings_.latencySeconds <= now) {
      if (chosen) skipped.push_back(std::move(chosen->frame));
      chosen = std::move(queue_.front());
      queue_.pop_front();
    }
    if (!chosen) continue;
    ++inHand_;
    lock.unlock();
    for (auto& frame : skipped) frame->Release();
    Deliver(std::move(*chosen));
    lock.lock();
    --inHand_;
    ++results_;
    delivered_.notify_all();
  }
}

void LandmarkFeed::Deliver(Job job) {
  // A failure stays on this thread: it is reported on the main thread and the run goes on.
  try {
    PoseResult result = source_->ResultAt(job.runTimeUs);
    if (!settings_.recordFile.empty()) {
      PoseResult recorded = result;
      recorded.timestampUs = job.runTimeUs;
      recording_.Append(std::move(recorded));
    }
    if (landmarksListener_) landmarksListener_(result.landmarks, job.timestampUs);
    if (worldListener_) worldListener_(result.worldLandmarks, job.timestampUs);
  } catch (const std::exception& e) {
    std::string what = e.what();
    dispatcher_->Post([what] { engine::Log::Error("The landmark feed failed on a frame: {}", what); });
  }
  job.frame->Release();
}

void LandmarkFeed::ReleaseQueued() {
  std::deque<Job> left;
  {
    std::lock_guard lock(mutex_);
    left.swap(queue_);
  }
  for (Job& job : left) job.frame->Release();
}

}  // namespace platform
