/*
 * Copies the base's editor fields, then both delays, from a source cast without a check.
 */
#include "app/robot/defaultactions/DelayedArmAction.h"

namespace quor {

void DelayedArmAction::CopyEditorFields(const engine::Component& source) {
  DefaultActionBase::CopyEditorFields(source);
  fields = static_cast<const DelayedArmAction&>(source).fields;
}

}  // namespace quor
