/*
 * Forwards camera calls to the platform's camera service, looked up on every call because it may
 * be absent. Getters then return empty values, zero or false. The startedHere_ flag links
 * StartRunning to OnDestroy, which stops the camera only if this component started it.
 */
#include "app/robot/camera/CameraCapture.h"

#include "engine/core/Log.h"
#include "platform/Services.h"

namespace quor {

platform::ICameraCapture* CameraCapture::Camera() const { return platform::Services::Find<platform::ICameraCapture>(); }

std::optional<platform::CameraDevice> CameraCapture::CurrentDevice() const {
  auto* camera = Camera();
  return camera ? camera->CurrentDevice() : std::nullopt;
}

std::shared_ptr<engine::Texture> CameraCapture::CurrentTexture() const {
  auto* camera = Camera();
  return camera ? camera->CurrentTexture() : nullptr;
}

float CameraCapture::FrameRate() const {
  auto* camera = Camera();
  return camera ? camera->FrameRate() : 0.0f;
}

bool CameraCapture::IsRunning() const {
  auto* camera = Camera();
  return camera && camera->IsRunning();
}

void CameraCapture::StartRunning() {
  auto* camera = Camera();
  if (!camera) {
    engine::Log::Error("CameraCapture on \"{}\": this platform has no camera.", Name());
    return;
  }
  // Checked before Play, which could make IsRunning true; a repeated call while running leaves the
  // flag as it was.
  if (!camera->IsRunning()) startedHere_ = true;
  camera->Play();
}

void CameraCapture::StopRunning() {
  startedHere_ = false;
  if (auto* camera = Camera()) camera->Stop();
}

// Null without a camera, so check before subscribing.
engine::Event<const platform::CameraImage&>* CameraCapture::OnImage() const {
  auto* camera = Camera();
  return camera ? &camera->OnImage() : nullptr;
}

void CameraCapture::OnDestroy() {
  if (startedHere_) StopRunning();
}

}  // namespace quor
