#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/foundation/permissions/INativeBluetoothPermissionManager.h"
#include "app/foundation/permissions/PermissionPrompt.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace quor {

// The Android Bluetooth permissions: the scan and connect permissions above API level 30, the fine
// location before that, asked for together in one prompt.
class AndroidBluetoothPermissionManager final : public INativeBluetoothPermissionManager,
                                                public std::enable_shared_from_this<AndroidBluetoothPermissionManager> {
 public:
  // Makes the implementation and fixes its permission list from the platform's API level.
  static std::shared_ptr<AndroidBluetoothPermissionManager> Create();

  // The API level in an operating-system description: the two characters after " API-" read as a
  // decimal integer; 30 when the marker is missing or they do not read as one.
  static int GetAPIVersion(std::string_view operatingSystem);
  // The API level of the running platform.
  static int GetAPIVersion();

  // The permissions this implementation asks for, in prompt order.
  const std::vector<std::string>& Permissions() const { return _permissions; }

  bool HasBluetoothPermission() const override;
  // After a refusal for good: SUCCESS when all are granted meanwhile, else PERMANENTLY_DENIED, with
  // no prompt. While a prompt is pending, the caller joins it. Otherwise one prompt for all of them,
  // given up as DENIED when it stays unanswered for 30 s.
  engine::Task<PermissionResult> RequestBluetoothPermissionAsync() override;

 private:
  AndroidBluetoothPermissionManager() = default;
  void OnAnswer(const std::string& permission, PermissionResult answer);

  std::vector<std::string> _permissions;
  // Each prompt gets a callback set of its own (StartPrompt), so that the answers of a prompt that was
  // given up cannot decide a later one.
  std::shared_ptr<PermissionPrompt> _onPermission;
  bool _dontAskAgain = false;
};

}  // namespace quor
