/*
 * Gives the training screens a fresh list of the stored user actions and turns an event's value
 * back into an action.
 */
#include "app/robot/training/UserActionList.h"

#include "app/robot/control/QuorControlManager.h"

namespace quor {

UserActionList ReadUserActions(std::string_view caller) {
  auto list = std::make_shared<std::vector<std::shared_ptr<UserActionStripped>>>();
  if (IQuorControl* control = QuorControlManager::FindControlFor(caller))
    for (UserActionStripped& action : control->GetUserActions())
      list->push_back(std::make_shared<UserActionStripped>(std::move(action)));
  // Never null, so a caller can loop over it unchecked.
  return list;
}

std::shared_ptr<UserActionStripped> AsUserAction(const engine::Value& value) {
  if (auto action = value.TryAs<std::shared_ptr<UserActionStripped>>()) return *action;
  return nullptr;
}

}  // namespace quor
