#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/camera/ICameraCapture.h"

namespace platform {

// The desktop's camera when no real one is used: a generated, moving picture (colour bars, a sweep
// and the picture's time since the camera started, as "mm:ss.mmm") at a fixed rate on the context's
// clock, so that tests step it frame by frame. It reports itself as a front-facing camera.
class TestPatternCamera final : public ICameraCapture, public std::enable_shared_from_this<TestPatternCamera> {
 public:
  struct Settings {
    int width = 640;
    int height = 480;
    float frameRate = 30;
  };

  // Throws ArgumentException for sides outside 16..4096 or a rate outside 1..240.
  static std::shared_ptr<TestPatternCamera> Create(Settings settings);
  static std::shared_ptr<TestPatternCamera> Create() { return Create(Settings{}); }

  std::optional<CameraDevice> CurrentDevice() const override { return CameraDevice{"Test pattern", true}; }
  void Play() override;
  void Stop() override;
  bool IsRunning() const override { return running_; }
  float FrameRate() const override { return settings_.frameRate; }
  std::shared_ptr<engine::Texture> CurrentTexture() const override { return texture_; }
  engine::Event<const CameraImage&>& OnImage() override { return onImage_; }

  // Draws the picture for `seconds` since the camera started into `pixels` (width x height RGBA).
  static void DrawPattern(std::vector<std::uint8_t>& pixels, int width, int height, double seconds);
  // How many pictures were delivered since the camera was made.
  std::int64_t ImagesDelivered() const { return delivered_; }

 private:
  explicit TestPatternCamera(Settings settings) : settings_(settings) {}
  void ScheduleFrom(std::int64_t index);
  void Deliver(std::int64_t index);

  Settings settings_;
  bool running_ = false;
  // Each start begins a new chain of timers; a timer of an older chain does nothing.
  std::uint64_t generation_ = 0;
  double startedAt_ = 0;
  std::shared_ptr<engine::Texture> texture_;
  std::vector<std::uint8_t> scratch_;
  engine::Event<const CameraImage&> onImage_;
  std::int64_t delivered_ = 0;
};

}  // namespace platform
