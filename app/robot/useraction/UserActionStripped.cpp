#include "app/robot/useraction/UserActionStripped.h"

#include "app/robot/useraction/UserAction.h"

namespace quor {

UserActionStripped::UserActionStripped(const UserAction& action) : id_(action.Id()), name_(action.Name()) {}

}  // namespace quor
