/*
 * Settles a microphone request from the editor check or the current grant, and otherwise leaves
 * the prompt and the memory of a refusal to the Android object.
 */
#include "app/foundation/permissions/MicrophonePermissionManager.h"

#include "app/foundation/permissions/AndroidMicrophonePermissionManager.h"
#include "app/foundation/permissions/PermissionPlatform.h"
#include "app/foundation/permissions/ProcessWide.h"

namespace quor {

MicrophonePermissionManager::MicrophonePermissionManager() : native_(AndroidMicrophonePermissionManager::Create()) {}

MicrophonePermissionManager& MicrophonePermissionManager::Instance() {
  // The constructor is private, so the object is made with new inside this member;
  // std::make_shared could not call it.
  return detail::ProcessWide<MicrophonePermissionManager>(
      [] { return std::shared_ptr<MicrophonePermissionManager>(new MicrophonePermissionManager()); });
}

bool MicrophonePermissionManager::HasMicrophonePermission() const {
  return IsEditorRun() || native_->HasMicrophonePermission();
}

engine::Task<PermissionResult> MicrophonePermissionManager::RequestMicrophonePermission() {
  if (HasMicrophonePermission()) return engine::Task<PermissionResult>::FromResult(PermissionResult::SUCCESS);
  return native_->RequestMicrophonePermission();
}

}  // namespace quor
