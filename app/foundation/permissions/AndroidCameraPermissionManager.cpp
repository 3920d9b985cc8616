#include "app/foundation/permissions/AndroidCameraPermissionManager.h"

#include <algorithm>
#include <cctype>

#include "app/foundation/permissions/PermissionPlatform.h"

namespace quor {

std::shared_ptr<AndroidCameraPermissionManager> AndroidCameraPermissionManager::Create() {
  return std::shared_ptr<AndroidCameraPermissionManager>(new AndroidCameraPermissionManager());
}

bool AndroidCameraPermissionManager::IsCamera(std::string_view permission) {
  std::string lower(permission);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("camera") != std::string::npos;
}

bool AndroidCameraPermissionManager::HasCameraPermission() const {
  return RuntimePermissions().HasUserAuthorizedPermission(CameraPermission);
}

bool AndroidCameraPermissionManager::HasMicrophonePermission() const {
  return RuntimePermissions().HasUserAuthorizedPermission(MicrophonePermission);
}

engine::Task<PermissionResult> AndroidCameraPermissionManager::RequestCameraPermission() {
  return Request(&AndroidCameraPermissionManager::_onCameraPermission, CameraPermission);
}

engine::Task<PermissionResult> AndroidCameraPermissionManager::RequestMicrophonePermission() {
  return Request(&AndroidCameraPermissionManager::_onMicrophonePermission, MicrophonePermission);
}

engine::Task<PermissionResult> AndroidCameraPermissionManager::Request(
    std::shared_ptr<PermissionPrompt> AndroidCameraPermissionManager::*slot, const char* permission) {
  if (_dontAskAgain) return engine::Task<PermissionResult>::FromResult(PermissionResult::PERMANENTLY_DENIED);
  // The system prompt is modal: a second caller waits for the prompt already showing, rather than
  // taking its completion over and leaving the first caller waiting forever.
  if (const auto& pending = this->*slot) return pending->Task();
  return StartPrompt(shared_from_this(), slot, {permission}, &AndroidCameraPermissionManager::OnAnswer);
}

void AndroidCameraPermissionManager::OnAnswer(const std::string& permission, PermissionResult answer) {
  const bool camera = IsCamera(permission);
  std::shared_ptr<PermissionPrompt>& pending = camera ? _onCameraPermission : _onMicrophonePermission;
  if (!pending) return;  // nothing asked for this one: a stray answer changes nothing
  if (answer == PermissionResult::PERMANENTLY_DENIED) _dontAskAgain = true;
  // The route, not the reported spelling, tells which permission was answered.
  pending->Answer(camera ? CameraPermission : MicrophonePermission, answer);
  // Forget the prompt first: its callers resume inside Complete and may ask again.
  auto answered = std::move(pending);
  pending.reset();
  answered->Complete();
}

}  // namespace quor
