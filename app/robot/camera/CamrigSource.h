#pragma once

#include <memory>

#include "app/foundation/permissions/PermissionResult.h"
#include "app/robot/camera/CameraCapture.h"
#include "app/robot/camera/ImageSource.h"
#include "engine/async/Task.h"
#include "engine/events/ScopedConnection.h"

namespace quor {

// The image source the app uses: the scene's camera-capture component, shared with the video
// recording. Playing it asks for the camera permission (and waits for the user's answer), starts
// the camera and waits for its first picture.
class CamrigSource final : public ImageSource {
 public:
  // How many frames Play waits for the first picture (the wait ends once the count is exceeded).
  static constexpr int kFirstTextureChecks = 2000;

  // A source on this camera component, or on none (Play then looks for one in the loaded scenes).
  explicit CamrigSource(CameraCapture* camera = nullptr);

  // Whether the camera permission has been granted in this run (it is not looked at again then).
  static bool IsPermitted();

  int textureWidth() const override;
  int textureHeight() const override;
  bool isVerticallyFlipped() const override { return isVerticallyFlipped_; }
  bool isFrontFacing() const override;
  int rotation() const override { return 0; }
  std::optional<std::string> sourceName() const override;
  std::vector<std::string> sourceCandidateNames() const override { return {"Camrig"}; }
  std::optional<std::vector<ImageSourceResolution>> availableResolutions() const override;
  bool isPrepared() const override { return static_cast<bool>(camera_); }
  bool isPlaying() const override;
  void SelectSource(int) override {}
  // Permission, camera start and first picture. Fails with InvalidOperationException "Not permitted
  // to access cameras" when the permission is refused (after the warning "Not permitted to use
  // Camera"), and with TimeoutException "Failed to start Camrig" when no picture came in time.
  engine::Routine Play() override;
  // Starts the camera again after a pause; fails when the source has no camera component.
  engine::Routine Resume() override;
  void Pause() override;
  void Stop() override;
  std::shared_ptr<engine::Texture> GetCurrentTexture() const override { return currentTexture_; }

  // The camera component, or null.
  CameraCapture* Camera() const { return camera_.Get(); }

 private:
  engine::Routine CheckPermission();
  engine::Routine WaitForFirstTexture();
  void Subscribe();
  void OnCameraImage(const platform::CameraImage& image);

  engine::Ref<CameraCapture> camera_;
  // One subscription to the camera's pictures, however often the source is played.
  engine::ScopedConnection imageConnection_;
  CameraCapture* subscribedTo_ = nullptr;
  bool isVerticallyFlipped_ = false;
  std::shared_ptr<engine::Texture> currentTexture_;
};

}  // namespace quor
