#pragma once

#include "app/foundation/permissions/PermissionResult.h"
#include "engine/async/Task.h"

namespace quor {

// The platform side of the camera and microphone permissions, without the editor shortcut.
class INativeCameraPermissionManager {
 public:
  virtual ~INativeCameraPermissionManager() = default;

  // Whether the camera permission is granted.
  virtual bool HasCameraPermission() const = 0;
  // Whether the microphone permission is granted.
  virtual bool HasMicrophonePermission() const = 0;
  // Asks for the camera permission (or answers at once after a refusal for good).
  virtual engine::Task<PermissionResult> RequestCameraPermission() = 0;
  // Asks for the microphone permission (or answers at once after a refusal for good).
  virtual engine::Task<PermissionResult> RequestMicrophonePermission() = 0;
};

}  // namespace quor
