#pragma once

#include <memory>

#include "app/foundation/permissions/INativeBluetoothPermissionManager.h"
#include "app/foundation/permissions/PermissionResult.h"
#include "engine/async/Task.h"

namespace quor {

// The Bluetooth LE scan and connection permissions, as the robot connection flow asks for them
// before it scans. One object per run, made on first use together with its Android implementation.
class BluetoothPermissionManager {
 public:
  // The object of this run, made on first read (needs the runtime-permission service registered).
  static BluetoothPermissionManager& Instance();

  // True in the editor; else whether every Bluetooth permission of the platform level is granted.
  bool HasBluetoothPermission() const;
  // SUCCESS at once in the editor or when the permissions are granted; else the prompt's outcome.
  engine::Task<PermissionResult> RequestBluetoothPermissionAsync();

  // The platform implementation behind this object.
  INativeBluetoothPermissionManager& Native() const { return *native_; }

 private:
  BluetoothPermissionManager();

  std::shared_ptr<INativeBluetoothPermissionManager> native_;
};

}  // namespace quor
