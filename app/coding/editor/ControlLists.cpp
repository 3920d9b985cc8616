/*
 * Asks the robot facade for its lists anew on each call. A missing facade yields an empty list at
 * once, while a std::exception from the listing call is logged and turned into one; anything else
 * thrown reaches the caller.
 */
#include "app/coding/editor/ControlLists.h"

#include <exception>

#include "app/robot/control/QuorControlManager.h"
#include "engine/core/Log.h"

namespace quor {

std::vector<DefaultActionBase*> ControlLists::DefaultActions() {
  auto* control = QuorControlManager::FindControl();
  if (!control) return {};
  try {
    return control->GetDefaultActions();
  } catch (const std::exception& e) {
    engine::Log::Error("No built-in moves to show: {}", e.what());
    return {};
  }
}

std::vector<UserActionStripped> ControlLists::UserActions() {
  auto* control = QuorControlManager::FindControl();
  if (!control) return {};
  try {
    return control->GetUserActions();
  } catch (const std::exception& e) {
    engine::Log::Error("No user actions to show: {}", e.what());
    return {};
  }
}

}  // namespace quor
