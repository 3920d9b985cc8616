#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/robot/useraction/UserActionStripped.h"
#include "engine/values/Value.h"

namespace quor {

// The facade's list of stored user actions as the observable property of a screen: a new list on
// every read, so that bound views (which compare lists by identity) rebuild their items.
using UserActionList = std::shared_ptr<const std::vector<std::shared_ptr<UserActionStripped>>>;

// Reads the facade's current list for the screen `caller`; a scene without the facade gives an empty
// list and the facade manager's error line naming the caller.
UserActionList ReadUserActions(std::string_view caller);

// The user action a screen's event hands over, when the value holds one; null for anything else.
std::shared_ptr<UserActionStripped> AsUserAction(const engine::Value& value);

}  // namespace quor
