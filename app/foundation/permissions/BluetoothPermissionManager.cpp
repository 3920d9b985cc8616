/*
 * Answers from the editor check and the current grants first, and passes a request to the Android
 * implementation when neither settles it.
 */
#include "app/foundation/permissions/BluetoothPermissionManager.h"

#include "app/foundation/permissions/AndroidBluetoothPermissionManager.h"
#include "app/foundation/permissions/PermissionPlatform.h"
#include "app/foundation/permissions/ProcessWide.h"

namespace quor {

BluetoothPermissionManager::BluetoothPermissionManager() : native_(AndroidBluetoothPermissionManager::Create()) {}

BluetoothPermissionManager& BluetoothPermissionManager::Instance() {
  return detail::ProcessWide<BluetoothPermissionManager>(
      [] { return std::shared_ptr<BluetoothPermissionManager>(new BluetoothPermissionManager()); });
}

bool BluetoothPermissionManager::HasBluetoothPermission() const {
  return IsEditorRun() || native_->HasBluetoothPermission();
}

engine::Task<PermissionResult> BluetoothPermissionManager::RequestBluetoothPermissionAsync() {
  // The native request looks at the grants itself only after a refusal for good; without this
  // test, permissions already granted would be prompted for again.
  if (HasBluetoothPermission()) return engine::Task<PermissionResult>::FromResult(PermissionResult::SUCCESS);
  return native_->RequestBluetoothPermissionAsync();
}

}  // namespace quor
