#pragma once

namespace quor {

// The outcome of a runtime-permission request. Callers go on only for SUCCESS; the two refusals
// both make them give up, PERMANENTLY_DENIED telling that no prompt will be shown again in this run.
enum class PermissionResult { SUCCESS = 0, DENIED = 1, PERMANENTLY_DENIED = 2 };

}  // namespace quor
