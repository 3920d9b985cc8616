#include "app/robot/defaultactions/DelayedArmAction.h"

namespace quor {

void DelayedArmAction::CopyEditorFields(const engine::Component& source) {
  DefaultActionBase::CopyEditorFields(source);
  const auto& other = static_cast<const DelayedArmAction&>(source);
  firstDelay = other.firstDelay;
  secondDelay = other.secondDelay;
}

}  // namespace quor
