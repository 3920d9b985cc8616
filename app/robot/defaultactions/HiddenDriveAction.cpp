/*
 * Copies the base's editor fields, then the motion duration; the source must be a
 * HiddenDriveAction.
 */
#include "app/robot/defaultactions/HiddenDriveAction.h"

namespace quor {

void HiddenDriveAction::CopyEditorFields(const engine::Component& source) {
  DefaultActionBase::CopyEditorFields(source);
  fields = static_cast<const HiddenDriveAction&>(source).fields;
}

}  // namespace quor
