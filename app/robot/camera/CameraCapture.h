#pragma once

#include <memory>
#include <optional>

#include "engine/scene/Component.h"
#include "platform/camera/ICameraCapture.h"

namespace quor {

// The scene's camera-capture component: the camera service of the platform as the scene sees it
// (the pose pipeline reads its pictures, the gesture recorder films with it). It stops the camera
// when it is destroyed while it had started it.
class CameraCapture : public engine::Component {
 public:
  // The camera in use, or none (also when the platform has no camera service).
  std::optional<platform::CameraDevice> CurrentDevice() const;
  // The newest picture, or null before the first one.
  std::shared_ptr<engine::Texture> CurrentTexture() const;
  float FrameRate() const;
  bool IsRunning() const;
  // Starts the camera; without a camera service it logs an error and nothing runs.
  void StartRunning();
  void StopRunning();
  // The per-picture event of the camera (raised on the main thread); null without a camera service.
  engine::Event<const platform::CameraImage&>* OnImage() const;

 protected:
  void OnDestroy() override;

 private:
  platform::ICameraCapture* Camera() const;

  bool startedHere_ = false;
};

}  // namespace quor
