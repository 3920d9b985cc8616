#pragma once

#include "app/foundation/permissions/PermissionResult.h"
#include "engine/async/Task.h"

namespace quor {

// The platform side of the stand-alone microphone permission, without the editor shortcut.
class INativeMicrophonePermissionManager {
 public:
  virtual ~INativeMicrophonePermissionManager() = default;

  // Whether the microphone permission is granted.
  virtual bool HasMicrophonePermission() const = 0;
  // Asks for the microphone permission (or answers at once after a refusal for good).
  virtual engine::Task<PermissionResult> RequestMicrophonePermission() = 0;
};

}  // namespace quor
