#include "app/robot/defaultactions/HiddenDriveAction.h"

namespace quor {

void HiddenDriveAction::CopyEditorFields(const engine::Component& source) {
  DefaultActionBase::CopyEditorFields(source);
  motionDuration = static_cast<const HiddenDriveAction&>(source).motionDuration;
}

}  // namespace quor
