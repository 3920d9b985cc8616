#include "app/foundation/permissions/AndroidMicrophonePermissionManager.h"

#include "app/foundation/permissions/PermissionPlatform.h"

namespace quor {

std::shared_ptr<AndroidMicrophonePermissionManager> AndroidMicrophonePermissionManager::Create() {
  return std::shared_ptr<AndroidMicrophonePermissionManager>(new AndroidMicrophonePermissionManager());
}

bool AndroidMicrophonePermissionManager::HasMicrophonePermission() const {
  return RuntimePermissions().HasUserAuthorizedPermission(MicrophonePermission);
}

engine::Task<PermissionResult> AndroidMicrophonePermissionManager::RequestMicrophonePermission() {
  if (_dontAskAgain) return engine::Task<PermissionResult>::FromResult(PermissionResult::PERMANENTLY_DENIED);
  // The system prompt is modal: a second caller waits for the prompt already showing.
  if (_onPermission) return _onPermission->Task();
  return StartPrompt(shared_from_this(), &AndroidMicrophonePermissionManager::_onPermission, {MicrophonePermission},
                     &AndroidMicrophonePermissionManager::OnAnswer);
}

void AndroidMicrophonePermissionManager::OnAnswer(const std::string& /*permission*/, PermissionResult answer) {
  if (!_onPermission) return;
  // A single pending completion: the first answer decides, whatever name the platform reports.
  if (answer == PermissionResult::PERMANENTLY_DENIED) _dontAskAgain = true;
  _onPermission->Answer(MicrophonePermission, answer);
  // Forget the prompt first: its callers resume inside Complete and may ask again.
  auto answered = std::move(_onPermission);
  _onPermission.reset();
  answered->Complete();
}

}  // namespace quor
