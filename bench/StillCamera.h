#pragma once

#include <memory>

#include "platform/camera/ICameraCapture.h"

namespace bench {

// A camera that delivers one still test-pattern picture when it starts, so that the pose benchmarks
// leave the camera's drawing out of what they measure.
class StillCamera final : public platform::ICameraCapture {
 public:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 480;

  StillCamera();
  std::optional<platform::CameraDevice> CurrentDevice() const override { return platform::CameraDevice{"still", true}; }
  void Play() override;
  void Stop() override { running_ = false; }
  bool IsRunning() const override { return running_; }
  float FrameRate() const override { return 30; }
  std::shared_ptr<engine::Texture> CurrentTexture() const override { return texture_; }
  engine::Event<const platform::CameraImage&>& OnImage() override { return onImage_; }

 private:
  bool running_ = false;
  std::shared_ptr<engine::Texture> texture_;
  engine::Event<const platform::CameraImage&> onImage_;
};

// The CPU time of the whole process (the tracker's thread included), in seconds.
double ProcessCpuSeconds();

}  // namespace bench
