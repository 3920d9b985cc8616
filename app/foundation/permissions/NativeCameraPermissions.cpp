#include "app/foundation/permissions/NativeCameraPermissions.h"

#include "app/foundation/permissions/AndroidPermissionHandler.h"
#include "app/foundation/permissions/ProcessWide.h"

namespace quor {

NativeCameraPermissions::NativeCameraPermissions()
    : handler_(AndroidPermissionHandler::Create("android.permission.CAMERA")) {}

NativeCameraPermissions& NativeCameraPermissions::Instance() {
  return detail::ProcessWide<NativeCameraPermissions>(
      [] { return std::shared_ptr<NativeCameraPermissions>(new NativeCameraPermissions()); });
}

// The handler lives only as long as this object and drops answers after it, so `this` is valid
// whenever a report comes.
void NativeCameraPermissions::CheckCameraPermission() {
  handler_->Check([this](bool granted) { Report(granted); });
}

void NativeCameraPermissions::RequestCameraPermission() {
  handler_->Request([this](bool granted) { Report(granted); });
}

}  // namespace quor
