#pragma once

#include "app/foundation/permissions/PermissionResult.h"
#include "engine/async/Task.h"

namespace quor {

// The platform side of the Bluetooth permissions: checks and prompts without the editor shortcut.
class INativeBluetoothPermissionManager {
 public:
  virtual ~INativeBluetoothPermissionManager() = default;

  // Whether every Bluetooth permission of this platform level is granted.
  virtual bool HasBluetoothPermission() const = 0;
  // Asks for the Bluetooth permissions (or answers at once after a refusal for good).
  virtual engine::Task<PermissionResult> RequestBluetoothPermissionAsync() = 0;
};

}  // namespace quor
