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
  int rotation = (360 - imageSource.rotation()) % 360;
  const bool mirrored = imageSource.isHorizontallyFlipped() != expectedToBeMirrored;
  const bool inverted = rotation == 90 || rotation == 270;
  bool horizontal = inverted != mirrored;
  bool vertical = !inverted;
  if ((mirrored && vertical) || rotation == 180) {
    rotation = (rotation + 180) % 360;
    horizontal = !horizontal;
    vertical = !vertical;
  }
  sidePackets["input_rotation"] = rotation;
  sidePackets["input_horizontally_flipped"] = horizontal;
  sidePackets["input_vertically_flipped"] = vertical;
  engine::Log::Info("input_rotation = {}, input_horizontally_flipped = {}, input_vertically_flipped = {}", rotation,
                    horizontal ? "True" : "False", vertical ? "True" : "False");
}

void GraphRunner::StartGraph(platform::SidePackets sidePackets) {
  platform::IPoseTracker* tracker = Tracker();
  if (!tracker) throw engine::InvalidOperationException("This platform has no pose tracker.");
  lastTimestampUs_ = -1;
  tracker->StartRun(std::move(sidePackets));
}

void GraphRunner::AddTextureFrameToInputStream(std::shared_ptr<platform::TextureFrame> textureFrame) {
  platform::IPoseTracker* tracker = Tracker();
  if (!textureFrame) return;
  if (!tracker) {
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
