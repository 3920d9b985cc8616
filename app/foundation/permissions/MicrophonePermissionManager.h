#pragma once

#include <memory>

#include "app/foundation/permissions/INativeMicrophonePermissionManager.h"
#include "app/foundation/permissions/PermissionResult.h"
#include "engine/async/Task.h"

namespace quor {

// The microphone permission on its own, beside the microphone half of CameraPermissionManager. One
// object per run, made on first use together with its Android implementation.
class MicrophonePermissionManager {
 public:
  // The object of this run, made on first read (needs the runtime-permission service registered).
  static MicrophonePermissionManager& Instance();

  // True in the editor; else whether "android.permission.RECORD_AUDIO" is granted.
  bool HasMicrophonePermission() const;
  // SUCCESS at once in the editor or when granted; PERMANENTLY_DENIED at once after this object saw
  // a refusal for good; else the prompt's outcome.
  engine::Task<PermissionResult> RequestMicrophonePermission();

  // The platform implementation behind this object.
  INativeMicrophonePermissionManager& Native() const { return *native_; }

 private:
  MicrophonePermissionManager();

  std::shared_ptr<INativeMicrophonePermissionManager> native_;
};

}  // namespace quor
