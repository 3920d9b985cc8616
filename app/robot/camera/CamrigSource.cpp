#include "app/robot/camera/CamrigSource.h"

#include "app/foundation/permissions/CameraPermissionManager.h"
#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"

namespace quor {

namespace {

// The camera permission of this run, shared by every source: once granted it is not looked at again,
// and a check that starts while another one waits for the user joins it instead of asking twice.
struct CameraPermissionState {
  bool permitted = false;
  engine::Task<PermissionResult> pending;
};

CameraPermissionState& PermissionState() {
  return engine::RuntimeContext::Current().Store().Get<CameraPermissionState>();
}

}  // namespace

CamrigSource::CamrigSource(CameraCapture* camera) : camera_(camera) {}

bool CamrigSource::IsPermitted() { return PermissionState().permitted; }

int CamrigSource::textureWidth() const { return isPrepared() && currentTexture_ ? currentTexture_->Width() : 0; }
int CamrigSource::textureHeight() const { return isPrepared() && currentTexture_ ? currentTexture_->Height() : 0; }

bool CamrigSource::isFrontFacing() const {
  auto* camera = camera_.Get();
  if (!camera) return false;
  auto device = camera->CurrentDevice();
  return device && device->isFrontFacing;
}

std::optional<std::string> CamrigSource::sourceName() const {
  auto* camera = camera_.Get();
  if (!camera) return std::nullopt;
  auto device = camera->CurrentDevice();
  return device ? std::optional<std::string>(device->name) : std::nullopt;
}

std::optional<std::vector<ImageSourceResolution>> CamrigSource::availableResolutions() const {
  auto* camera = camera_.Get();
  if (!camera) return std::nullopt;
  return std::vector<ImageSourceResolution>{{textureWidth(), textureHeight(), camera->FrameRate()}};
}

bool CamrigSource::isPlaying() const {
  auto* camera = camera_.Get();
  return camera && camera->IsRunning();
}

engine::Routine CamrigSource::CheckPermission() {
  CameraPermissionState& state = PermissionState();
  if (state.permitted) co_return;
  CameraPermissionManager& permissions = CameraPermissionManager::Instance();
  if (!permissions.HasCameraPermission()) {
    // The user's answer is awaited, however long it takes: a first-time user who grants the
    // permission must not be turned away because the prompt was still open.
    if (!state.pending.Valid() || state.pending.IsCompleted()) state.pending = permissions.RequestCameraPermission();
    engine::Task<PermissionResult> answer = state.pending;
    co_await answer;
  }
  if (permissions.HasCameraPermission()) {
    PermissionState().permitted = true;
    co_await engine::WaitForEndOfFrame();
  } else {
    engine::Log::Warning("Not permitted to use Camera");
  }
}

void CamrigSource::Subscribe() {
  CameraCapture* camera = camera_.Get();
  if (!camera || camera == subscribedTo_) return;
  auto* event = camera->OnImage();
  if (!event) return;
  imageConnection_ = event->Connect([this](const platform::CameraImage& image) { OnCameraImage(image); });
  subscribedTo_ = camera;
}

void CamrigSource::OnCameraImage(const platform::CameraImage& image) {
  CameraCapture* camera = camera_.Get();
  if (!camera) return;
  isVerticallyFlipped_ = image.isVerticallyMirrored;
  currentTexture_ = camera->CurrentTexture();
}

engine::Routine CamrigSource::WaitForFirstTexture() {
  engine::Log::Info("Waiting for Camrig to start");
  for (int checks = 0; !currentTexture_ && checks <= kFirstTextureChecks; ++checks) co_await engine::NextFrame();
  if (!currentTexture_) throw engine::TimeoutException("Failed to start Camrig");
}

engine::Routine CamrigSource::Play() {
  co_await CheckPermission();
  if (!PermissionState().permitted) throw engine::InvalidOperationException("Not permitted to access cameras");
  if (!camera_) camera_ = engine::FindObjectOfType<CameraCapture>();
  CameraCapture* camera = camera_.Get();
  // Without a camera component the source stays unprepared, which its player reports.
  if (!camera) co_return;
  Subscribe();
  camera->StartRunning();
  co_await WaitForFirstTexture();
}

engine::Routine CamrigSource::Resume() {
  CameraCapture* camera = camera_.Get();
  if (!camera) throw engine::InvalidOperationException("Camera texture is not prepared yet");
  Subscribe();
  if (!camera->IsRunning()) camera->StartRunning();
  co_await WaitForFirstTexture();
}

void CamrigSource::Pause() {
  if (auto* camera = camera_.Get(); camera && camera->IsRunning()) camera->StopRunning();
  // The picture of before the pause is not the camera's once it runs again: Resume waits for a new one.
  currentTexture_.reset();
}

void CamrigSource::Stop() {
  if (auto* camera = camera_.Get()) camera->StopRunning();
  // A later Play waits for a picture of its own run: the last one of this run must not reach the
  // pose graph as if the camera had already started again.
  currentTexture_.reset();
}

}  // namespace quor
