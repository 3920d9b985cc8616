#pragma once

#include <memory>

#include "app/foundation/permissions/INativeCameraPermissionManager.h"
#include "app/foundation/permissions/PermissionResult.h"
#include "engine/async/Task.h"

namespace quor {

// The camera and microphone permissions, as the home page, the field camera, the voice commands and
// the dance music choice ask for them. One object per run, made on first use together with its
// Android implementation.
class CameraPermissionManager {
 public:
  // The object of this run, made on first read (needs the runtime-permission service registered).
  static CameraPermissionManager& Instance();

  // True in the editor; else whether "android.permission.CAMERA" is granted.
  bool HasCameraPermission() const;
  // True in the editor; else whether "android.permission.RECORD_AUDIO" is granted.
  bool HasMicrophonePermission() const;
  // SUCCESS at once in the editor or when granted; PERMANENTLY_DENIED at once after a refusal for
  // good of either permission; else the prompt's outcome.
  engine::Task<PermissionResult> RequestCameraPermission();
  // The same for the microphone.
  engine::Task<PermissionResult> RequestMicrophonePermission();

  // The platform implementation behind this object.
  INativeCameraPermissionManager& Native() const { return *native_; }

 private:
  CameraPermissionManager();

  std::shared_ptr<INativeCameraPermissionManager> native_;
};

}  // namespace quor
