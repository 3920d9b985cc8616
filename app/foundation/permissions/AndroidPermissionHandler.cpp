/*
 * Answers from the platform's current grant state or the remembered refusal where it can, and
 * prompts otherwise, so a report may run inside the call itself or later from a platform callback.
 */
#include "app/foundation/permissions/AndroidPermissionHandler.h"

#include "app/foundation/permissions/PermissionPlatform.h"

namespace quor {

std::shared_ptr<AndroidPermissionHandler> AndroidPermissionHandler::Create(std::string permission) {
  return std::shared_ptr<AndroidPermissionHandler>(new AndroidPermissionHandler(std::move(permission)));
}

void AndroidPermissionHandler::Check(Report report) {
  report(RuntimePermissions().HasUserAuthorizedPermission(permission_));
}

void AndroidPermissionHandler::Request(Report report) {
  auto& platform = RuntimePermissions();
  // The grant is tested before the flag, so a permission granted after a refusal for good still
  // reports true.
  if (platform.HasUserAuthorizedPermission(permission_)) {
    report(true);
    return;
  }
  if (dontAskAgain_) {
    report(false);
    return;
  }
  // The answers hold the handler weakly: one that comes after it is gone reports nothing.
  std::weak_ptr<AndroidPermissionHandler> self = weak_from_this();
  platform::IRuntimePermissions::Callbacks callbacks;
  callbacks.granted = [self, report](const std::string&) {
    if (self.lock()) report(true);
  };
  callbacks.denied = [self, report](const std::string&) {
    if (self.lock()) report(false);
  };
  callbacks.deniedAndDontAskAgain = [self, report](const std::string&) {
    if (auto live = self.lock()) {
      // Set before reporting, so that a report which requests again at once gets false instead of
      // another prompt.
      live->dontAskAgain_ = true;
      report(false);
    }
  };
  platform.RequestUserPermissions({permission_}, std::move(callbacks));
}

}  // namespace quor
