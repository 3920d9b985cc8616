#pragma once

#include <memory>
#include <string>

#include "app/foundation/permissions/INativeMicrophonePermissionManager.h"
#include "app/foundation/permissions/PermissionPrompt.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace quor {

// The Android microphone permission on its own, with a refused-for-good flag of its own (not the
// one the camera object shares between camera and microphone).
class AndroidMicrophonePermissionManager final
    : public INativeMicrophonePermissionManager,
      public std::enable_shared_from_this<AndroidMicrophonePermissionManager> {
 public:
  static constexpr const char* MicrophonePermission = "android.permission.RECORD_AUDIO";

  // Makes the implementation.
  static std::shared_ptr<AndroidMicrophonePermissionManager> Create();

  bool HasMicrophonePermission() const override;
  // PERMANENTLY_DENIED at once after a refusal for good; while a prompt is pending the caller joins
  // it; else a prompt for the microphone, given up as DENIED when it stays unanswered for 30 s.
  engine::Task<PermissionResult> RequestMicrophonePermission() override;

 private:
  AndroidMicrophonePermissionManager() = default;
  void OnAnswer(const std::string& permission, PermissionResult answer);

  // Each prompt gets a callback set of its own (StartPrompt).
  std::shared_ptr<PermissionPrompt> _onPermission;
  bool _dontAskAgain = false;
};

}  // namespace quor
