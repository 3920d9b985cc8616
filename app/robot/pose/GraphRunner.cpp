/*
 * Carries the platform-side half of a pose run: it prepares model files, turns a source's
 * orientation into side packets and stamps frames for the tracker. A run goes through Initialize,
 * StartGraph and then repeated AddTextureFrameToInputStream calls, and Stop ends it. The tracker
 * is looked up again wherever it is needed, so no pointer to it is held between calls. The last
 * timestamp is the only state kept here.
 */
#include "app/robot/pose/GraphRunner.h"

#include <cmath>

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "platform/Services.h"

namespace quor {

platform::IPoseTracker* GraphRunner::Tracker() { return platform::Services::Find<platform::IPoseTracker>(); }

engine::Task<void> GraphRunner::Initialize(RunningMode runningMode) {
  engine::Log::Info("Running Mode = {}", RunningModeName(runningMode));
  platform::IPoseTracker* tracker = Tracker();
  engine::Log::Info("Loading dependent assets...");
  std::vector<std::string> failures;
  if (!tracker) {
    failures.push_back("this platform has no pose tracker");
  } else {
    std::vector<std::string> names;
    try {
      names = RequestDependentAssets();
    } catch (...) {
      // An invalid model setting reaches the caller through the returned task, like a failed file,
      // so awaiting the task is enough to see either.
      return engine::Task<>::FromException(std::current_exception());
    }
    failures = tracker->Initialize(names);
  }
  for (const std::string& failure : failures) engine::Log::Error("Failed to prepare an asset: {}", failure);
  if (!failures.empty())
    return engine::Task<>::FromException(
        std::make_exception_ptr(engine::InvalidOperationException("Failed to prepare dependent assets")));
  return engine::Task<>::CompletedTask();
}

void GraphRunner::SetImageTransformationOptions(platform::SidePackets& sidePackets, const ImageSource& imageSource,
                                                bool expectedToBeMirrored) {
  // A source at 90 degrees, not flipped, gives rotation 270, horizontal true and vertical false,
  // with no half turn. A source at 0 that is flipped gives horizontal and vertical both true, so
  // the half turn makes it rotation 180 with both flips false.
  const int rotation = (360 - imageSource.rotation()) % 360;
  const bool mirrored = imageSource.isHorizontallyFlipped() != expectedToBeMirrored;
  const bool inverted = rotation == 90 || rotation == 270;
  const bool vertical = !inverted;
  AddOrientation(sidePackets, "input", rotation, inverted != mirrored, vertical,
                 (mirrored && vertical) || rotation == 180);
}

void GraphRunner::AddOrientation(platform::SidePackets& sidePackets, std::string_view stream, int rotation,
                                 bool horizontal, bool vertical, bool halfTurn) {
  if (halfTurn) {
    rotation = (rotation + 180) % 360;
    horizontal = !horizontal;
    vertical = !vertical;
  }
  const std::string name(stream);
  sidePackets[name + "_rotation"] = rotation;
  sidePackets[name + "_horizontally_flipped"] = horizontal;
  sidePackets[name + "_vertically_flipped"] = vertical;
  engine::Log::Info("{0}_rotation = {1}, {0}_horizontally_flipped = {2}, {0}_vertically_flipped = {3}", name, rotation,
                    horizontal ? "True" : "False", vertical ? "True" : "False");
}

void GraphRunner::StartGraph(platform::SidePackets sidePackets) {
  platform::IPoseTracker* tracker = Tracker();
  if (!tracker) throw engine::InvalidOperationException("This platform has no pose tracker.");
  // Stamps need to increase within one run only, so the first frame of a new run is not held to
  // the previous run's last stamp.
  lastTimestampUs_ = -1;
  tracker->StartRun(std::move(sidePackets));
}

void GraphRunner::AddTextureFrameToInputStream(std::shared_ptr<platform::TextureFrame> textureFrame) {
  platform::IPoseTracker* tracker = Tracker();
  if (!textureFrame) return;
  if (!tracker) {
    // Without a tracker nobody else would hand the frame back, and its pool would lose it.
    textureFrame->Release();
    return;
  }
  const double now = engine::RuntimeContext::Current().GetClock().Now();
  std::int64_t timestamp = static_cast<std::int64_t>(std::llround(now * 1e6));
  // Two frames within one microsecond (a test's clock that did not move) still get increasing stamps.
  if (timestamp <= lastTimestampUs_) timestamp = lastTimestampUs_ + 1;
  lastTimestampUs_ = timestamp;
  tracker->AddTextureFrame(std::move(textureFrame), timestamp);
}

void GraphRunner::Stop() {
  if (platform::IPoseTracker* tracker = Tracker()) tracker->Stop();
}

void GraphRunner::OnDestroy() { Stop(); }

}  // namespace quor
