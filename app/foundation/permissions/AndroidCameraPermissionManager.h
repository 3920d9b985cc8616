#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/foundation/permissions/INativeCameraPermissionManager.h"
#include "app/foundation/permissions/PermissionPrompt.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace quor {

// The Android camera and microphone permissions. Each answer is routed by the permission name it
// reports, whichever of the two prompts carried it, and both share one refused-for-good flag: once the
// user refused either for good, neither is prompted for again in this run.
class AndroidCameraPermissionManager final : public INativeCameraPermissionManager,
                                             public std::enable_shared_from_this<AndroidCameraPermissionManager> {
 public:
  static constexpr const char* CameraPermission = "android.permission.CAMERA";
  static constexpr const char* MicrophonePermission = "android.permission.RECORD_AUDIO";

  // Makes the implementation.
  static std::shared_ptr<AndroidCameraPermissionManager> Create();

  // Whether an answer for this permission name belongs to the camera: the name contains "camera"
  // once lower-cased. Every other name belongs to the microphone.
  static bool IsCamera(std::string_view permission);

  bool HasCameraPermission() const override;
  bool HasMicrophonePermission() const override;
  // PERMANENTLY_DENIED at once after a refusal for good of either permission; while a camera prompt
  // is pending the caller joins it; else a prompt for the camera, given up as DENIED when it stays
  // unanswered for 30 s.
  engine::Task<PermissionResult> RequestCameraPermission() override;
  // The same for the microphone.
  engine::Task<PermissionResult> RequestMicrophonePermission() override;

 private:
  AndroidCameraPermissionManager() = default;
  engine::Task<PermissionResult> Request(std::shared_ptr<PermissionPrompt> AndroidCameraPermissionManager::*slot,
                                         const char* permission);
  void OnAnswer(const std::string& permission, PermissionResult answer);

  // Each prompt gets a callback set of its own (StartPrompt), which routes by the reported name as
  // one shared set would, and ignores the answers of a prompt that was given up.
  std::shared_ptr<PermissionPrompt> _onCameraPermission;
  std::shared_ptr<PermissionPrompt> _onMicrophonePermission;
  bool _dontAskAgain = false;
};

}  // namespace quor
