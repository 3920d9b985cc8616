#include "app/foundation/permissions/NativeMicrophonePermissions.h"

#include "app/foundation/permissions/AndroidPermissionHandler.h"
#include "app/foundation/permissions/ProcessWide.h"

namespace quor {

NativeMicrophonePermissions::NativeMicrophonePermissions()
    : handler_(AndroidPermissionHandler::Create("android.permission.RECORD_AUDIO")) {}

NativeMicrophonePermissions& NativeMicrophonePermissions::Instance() {
  return detail::ProcessWide<NativeMicrophonePermissions>(
      [] { return std::shared_ptr<NativeMicrophonePermissions>(new NativeMicrophonePermissions()); });
}

// The handler lives only as long as this object and drops answers after it, so `this` is valid
// whenever a report comes.
void NativeMicrophonePermissions::CheckMicrophonePermission() {
  handler_->Check([this](bool granted) { Report(granted); });
}

void NativeMicrophonePermissions::RequestMicrophonePermission() {
  handler_->Request([this](bool granted) { Report(granted); });
}

}  // namespace quor
