/*
 * Carries the LED mode set on a template into each copied spawner, whose set-up then writes it
 * into a new record.
 */
#pragma once

#include "app/coding/editor/drag/Spawner.h"
#include "app/robot/LedStatus.h"

namespace quor {

// LED blocks of one mode.
class LedBlockSpawner : public Spawner {
 public:
  struct Fields {
    quor::LedStatus ledStatus = LedStatus::On;
  };
  Fields fields;
  void Initialize(SpawnersDrawer& page) override;
  void CopyEditorFields(const engine::Component& source) override {
    Spawner::CopyEditorFields(source);
    // The cast is unchecked: source must be a LedBlockSpawner.
    fields = static_cast<const LedBlockSpawner&>(source).fields;
  }
};

}  // namespace quor
