#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "engine/events/Event.h"
#include "engine/graphics/Texture.h"

namespace platform {

// The camera the capture reads.
struct CameraDevice {
  std::string name;
  bool isFrontFacing = false;
};

// One picture of the camera as it arrives: RGBA8 pixels, rows from the top down, valid during the
// raise only.
struct CameraImage {
  int width = 0;
  int height = 0;
  std::span<const std::uint8_t> pixels;
  // Whether the rows come bottom-up (the picture is upside down as stored).
  bool isVerticallyMirrored = false;
  // The context clock's time at which the picture was taken, in seconds.
  double time = 0;
};

// The phone's camera capture: start and stop, the current picture as a texture and an event per
// picture. Pictures arrive on the main thread, in a later frame than the call that started the
// camera; the same pictures feed the pose tracker and the video recorder.
class ICameraCapture {
 public:
  virtual ~ICameraCapture() = default;

  // The camera in use, or none when there is no camera.
  virtual std::optional<CameraDevice> CurrentDevice() const = 0;
  // Starts the camera (nothing when it runs); a camera that cannot start logs why and stays stopped.
  virtual void Play() = 0;
  // Stops the camera; no picture arrives after it returned. The texture keeps the last picture.
  virtual void Stop() = 0;
  virtual bool IsRunning() const = 0;
  // Pictures per second the camera delivers while running.
  virtual float FrameRate() const = 0;
  // The newest picture, updated in place for each new one; null before the first.
  virtual std::shared_ptr<engine::Texture> CurrentTexture() const = 0;
  // Raised on the main thread once per picture, after the texture was updated.
  virtual engine::Event<const CameraImage&>& OnImage() = 0;
};

}  // namespace platform
