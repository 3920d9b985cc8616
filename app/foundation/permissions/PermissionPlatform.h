#pragma once

#include <memory>
#include <string>

#include "app/foundation/permissions/PermissionResult.h"
#include "platform/Services.h"
#include "platform/permissions/IRuntimePermissions.h"

namespace quor {

// The phone's runtime permissions of the current context; throws InvalidOperationException when
// none is registered.
inline platform::IRuntimePermissions& RuntimePermissions() {
  return platform::Services::Get<platform::IRuntimePermissions>();
}

// Whether this is a development run on the desktop, where no permission is asked and every request
// succeeds.
inline bool IsEditorRun() { return RuntimePermissions().IsEditor(); }

// The prompt's callback set for an implementation's answer handler (permission, result): granted,
// denied and denied for good become SUCCESS, DENIED and PERMANENTLY_DENIED. The callbacks hold the
// implementation weakly, so an answer that comes after it is gone does nothing.
template <class Impl>
platform::IRuntimePermissions::Callbacks RouteAnswersTo(const std::shared_ptr<Impl>& impl,
                                                        void (Impl::*onAnswer)(const std::string&, PermissionResult)) {
  std::weak_ptr<Impl> self = impl;
  auto route = [self, onAnswer](PermissionResult answer) {
    return [self, onAnswer, answer](const std::string& permission) {
      if (auto live = self.lock()) ((*live).*onAnswer)(permission, answer);
    };
  };
  return {route(PermissionResult::SUCCESS), route(PermissionResult::DENIED),
          route(PermissionResult::PERMANENTLY_DENIED)};
}

}  // namespace quor
