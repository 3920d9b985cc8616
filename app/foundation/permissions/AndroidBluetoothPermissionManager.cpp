#include "app/foundation/permissions/AndroidBluetoothPermissionManager.h"

#include "app/foundation/permissions/PermissionPlatform.h"

namespace quor {

namespace {

constexpr int kDefaultApiLevel = 30;
constexpr int kFirstLevelWithScanPermissions = 31;

bool IsLeadingOrTrailingWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reads a short text as a decimal integer the way the platform's own integer parser does: white
// space around it and one leading sign are allowed, nothing else. False when it does not read.
bool ParseShortInteger(std::string_view text, int& value) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsLeadingOrTrailingWhite(text[begin])) ++begin;
  while (end > begin && IsLeadingOrTrailingWhite(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
  if (begin == end) return false;
  int parsed = 0;
  for (size_t i = begin; i < end; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    parsed = parsed * 10 + (text[i] - '0');  // at most two digits: no overflow
  }
  value = negative ? -parsed : parsed;
  return true;
}

}  // namespace

std::shared_ptr<AndroidBluetoothPermissionManager> AndroidBluetoothPermissionManager::Create() {
  std::shared_ptr<AndroidBluetoothPermissionManager> made(new AndroidBluetoothPermissionManager());
  if (GetAPIVersion() >= kFirstLevelWithScanPermissions)
    made->_permissions = {"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT"};
  else
    made->_permissions = {"android.permission.ACCESS_FINE_LOCATION"};
  return made;
}

int AndroidBluetoothPermissionManager::GetAPIVersion(std::string_view operatingSystem) {
  constexpr std::string_view marker = " API-";
  size_t at = operatingSystem.find(marker);
  if (at == std::string_view::npos) return kDefaultApiLevel;
  size_t digits = at + marker.size();
  // Fewer than two characters after the marker count as a text that does not read.
  if (operatingSystem.size() < digits + 2) return kDefaultApiLevel;
  int level = 0;
  return ParseShortInteger(operatingSystem.substr(digits, 2), level) ? level : kDefaultApiLevel;
}

int AndroidBluetoothPermissionManager::GetAPIVersion() { return GetAPIVersion(RuntimePermissions().OperatingSystem()); }

bool AndroidBluetoothPermissionManager::HasBluetoothPermission() const {
  auto& platform = RuntimePermissions();
  for (const auto& permission : _permissions)
    if (!platform.HasUserAuthorizedPermission(permission)) return false;
  return true;
}

engine::Task<PermissionResult> AndroidBluetoothPermissionManager::RequestBluetoothPermissionAsync() {
  if (_dontAskAgain)
    return engine::Task<PermissionResult>::FromResult(HasBluetoothPermission() ? PermissionResult::SUCCESS
                                                                               : PermissionResult::PERMANENTLY_DENIED);
  // The system prompt is modal: a second caller waits for the prompt already showing, rather than
  // taking its completion over and leaving the first caller waiting forever.
  if (_onPermission) return _onPermission->Task();
  return StartPrompt(shared_from_this(), &AndroidBluetoothPermissionManager::_onPermission, _permissions,
                     &AndroidBluetoothPermissionManager::OnAnswer);
}

void AndroidBluetoothPermissionManager::OnAnswer(const std::string& permission, PermissionResult answer) {
  if (!_onPermission || !_onPermission->Answer(permission, answer)) return;
  if (answer == PermissionResult::PERMANENTLY_DENIED) _dontAskAgain = true;
  if (!_onPermission->Answered()) return;
  // Forget the prompt first: its callers resume inside Complete and may ask again.
  auto answered = std::move(_onPermission);
  _onPermission.reset();
  answered->Complete();
}

}  // namespace quor
