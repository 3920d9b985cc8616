#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/core/Clock.h"
#include "platform/camera/ICameraCapture.h"

namespace platform {

// A Linux camera through Video4Linux2 (/dev/video*): YUYV pictures in memory-mapped buffers, read
// on a thread of its own and converted to RGBA there; the newest picture is handed to the main
// thread, where the texture is updated and OnImage raised (pictures the main thread had no time for
// are dropped, not queued). Stop joins the thread.
class V4l2Camera final : public ICameraCapture, public std::enable_shared_from_this<V4l2Camera> {
 public:
  struct Settings {
    // The device file; empty for the first capture device found.
    std::string device;
    int width = 640;
    int height = 480;
  };

  // The first /dev/videoN (N from 0 to 63) that is a streaming capture device, or "" when none is.
  static std::string FindDevice();
  static std::shared_ptr<V4l2Camera> Create(Settings settings);
  ~V4l2Camera() override;
  V4l2Camera(const V4l2Camera&) = delete;
  V4l2Camera& operator=(const V4l2Camera&) = delete;

  std::optional<CameraDevice> CurrentDevice() const override;
  void Play() override;
  void Stop() override;
  bool IsRunning() const override { return running_; }
  float FrameRate() const override { return frameRate_; }
  std::shared_ptr<engine::Texture> CurrentTexture() const override { return texture_; }
  engine::Event<const CameraImage&>& OnImage() override { return onImage_; }

  // Converts a YUYV 4:2:2 picture (BT.601, studio range) to RGBA8; throws ArgumentException when the
  // bytes do not fit the size (an odd width included).
  static void YuyvToRgba(std::span<const std::uint8_t> yuyv, int width, int height, std::vector<std::uint8_t>& rgba);

 private:
  struct Buffer {
    void* start = nullptr;
    std::size_t length = 0;
  };

  explicit V4l2Camera(Settings settings) : settings_(std::move(settings)) {}
  bool Open(std::string& error);
  void Close();
  void Capture();
  void Publish();

  Settings settings_;
  std::string deviceName_;
  int fd_ = -1;
  int width_ = 0;
  int height_ = 0;
  std::uint32_t bytesPerLine_ = 0;
  float frameRate_ = 30;
  std::vector<Buffer> buffers_;
  bool running_ = false;
  std::thread thread_;
  std::atomic<bool> stopping_{false};
  engine::MainThreadDispatcher dispatcher_;
  const engine::Clock* clock_ = nullptr;

  std::mutex latestMutex_;
  std::vector<std::uint8_t> latest_;
  double latestTime_ = 0;
  bool posted_ = false;

  std::shared_ptr<engine::Texture> texture_;
  engine::Event<const CameraImage&> onImage_;
};

}  // namespace platform
