/*
 * Gives palette items their kind-specific parameters. A spawner's Fields travel with it when it is
 * copied, and its Initialize writes them into the copy's own new record, so a replacement in the
 * palette offers the same block as the one dragged away.
 */
#pragma once

#include <string>

#include "app/coding/editor/drag/Spawner.h"
#include "app/robot/LedStatus.h"
#include "app/robot/defaultactions/UserActionType.h"

namespace quor {

// SOUND blocks: the kind alone.
class AudioBlockSpawner : public Spawner {};

// LED blocks of one mode.
class LedBlockSpawner : public Spawner {
 public:
  struct Fields {
    quor::LedStatus ledStatus = LedStatus::On;
  };
  Fields fields;
  void Initialize(SpawnersDrawer& page) override;
  void CopyEditorFields(const engine::Component& source) override {
    // The base copies the kind and the colours; without this call the copy would keep their
    // defaults.
    Spawner::CopyEditorFields(source);
    fields = static_cast<const LedBlockSpawner&>(source).fields;
  }
};

// MOVE blocks of one direction.
class MovementBlockSpawner : public Spawner {
 public:
  struct Fields {
    quor::MovementType movementType = MovementType::FORWARD;
  };
  Fields fields;
  void Initialize(SpawnersDrawer& page) override;
  void CopyEditorFields(const engine::Component& source) override {
    Spawner::CopyEditorFields(source);
    fields = static_cast<const MovementBlockSpawner&>(source).fields;
  }
};

// ARMS blocks of one built-in move of a group.
class ArmsBlockSpawner : public Spawner {
 public:
  struct Fields {
    // The id and the group are configured separately and nothing here checks that they match; the
    // ARMS popup picks its moves by the group.
    std::string armsActionId;
    quor::UserActionType userActionType = UserActionType::BOXING;
  };
  Fields fields;
  void Initialize(SpawnersDrawer& page) override;
  void CopyEditorFields(const engine::Component& source) override {
    Spawner::CopyEditorFields(source);
    // The cast is unchecked: source must be an ArmsBlockSpawner.
    fields = static_cast<const ArmsBlockSpawner&>(source).fields;
  }
};

}  // namespace quor
