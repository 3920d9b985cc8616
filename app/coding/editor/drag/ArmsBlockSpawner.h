/*
 * Declares a spawner whose two editor-set fields choose the move that its record carries from
 * Initialize on.
 */
#pragma once

#include <string>

#include "app/coding/editor/drag/Spawner.h"
#include "app/robot/defaultactions/UserActionType.h"

namespace quor {

// ARMS blocks of one built-in move of a group.
class ArmsBlockSpawner : public Spawner {
 public:
  struct Fields {
    std::string armsActionId;
    quor::UserActionType userActionType = UserActionType::BOXING;
  };
  Fields fields;
  void Initialize(SpawnersDrawer& page) override;
  // `source` must be an ArmsBlockSpawner, as the cast does not check it.
  void CopyEditorFields(const engine::Component& source) override {
    Spawner::CopyEditorFields(source);
    fields = static_cast<const ArmsBlockSpawner&>(source).fields;
  }
};

}  // namespace quor
