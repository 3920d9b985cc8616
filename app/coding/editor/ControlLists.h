#pragma once

#include <vector>

#include "app/robot/control/IQuorControl.h"
#include "app/robot/defaultactions/DefaultActionBase.h"
#include "app/robot/useraction/UserActionStripped.h"

namespace quor {

// The robot facade's lists as the coding screen shows them. A facade that cannot list (none in the
// scene, or one without the part that keeps the lists) gives an empty list and a log line, so a
// view or popup is drawn without the entries instead of breaking the drawing.
class ControlLists {
 public:
  static std::vector<DefaultActionBase*> DefaultActions();
  static std::vector<UserActionStripped> UserActions();
};

}  // namespace quor
