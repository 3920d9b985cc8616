/*
 * Carries the movement direction set on a template into each copied spawner, whose set-up then
 * writes it into a new record.
 */
#pragma once

#include "app/coding/editor/drag/Spawner.h"
#include "app/coding/BlockTypes.h"

namespace quor {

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
    // The cast is unchecked: source must be a MovementBlockSpawner.
    fields = static_cast<const MovementBlockSpawner&>(source).fields;
  }
};

}  // namespace quor
