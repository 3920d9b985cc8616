/*
 * Puts the editor check and the current grant in front of one Android object that serves both
 * permissions, so a refusal for good of one also affects requests for the other.
 */
#include "app/foundation/permissions/CameraPermissionManager.h"

#include "app/foundation/permissions/AndroidCameraPermissionManager.h"
#include "app/foundation/permissions/PermissionPlatform.h"
#include "app/foundation/permissions/ProcessWide.h"

namespace quor {

CameraPermissionManager::CameraPermissionManager() : native_(AndroidCameraPermissionManager::Create()) {}

CameraPermissionManager& CameraPermissionManager::Instance() {
  return detail::ProcessWide<CameraPermissionManager>(
      [] { return std::shared_ptr<CameraPermissionManager>(new CameraPermissionManager()); });
}

bool CameraPermissionManager::HasCameraPermission() const { return IsEditorRun() || native_->HasCameraPermission(); }

bool CameraPermissionManager::HasMicrophonePermission() const {
  return IsEditorRun() || native_->HasMicrophonePermission();
}

engine::Task<PermissionResult> CameraPermissionManager::RequestCameraPermission() {
  if (HasCameraPermission()) return engine::Task<PermissionResult>::FromResult(PermissionResult::SUCCESS);
  return native_->RequestCameraPermission();
}

engine::Task<PermissionResult> CameraPermissionManager::RequestMicrophonePermission() {
  // The native side tests its shared flag, not the grant. After the camera was refused for good, a
  // granted microphone still gives SUCCESS here, while one not granted gets PERMANENTLY_DENIED
  // without a prompt.
  if (HasMicrophonePermission()) return engine::Task<PermissionResult>::FromResult(PermissionResult::SUCCESS);
  return native_->RequestMicrophonePermission();
}

}  // namespace quor
