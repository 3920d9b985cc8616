#pragma once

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

}  // namespace quor
