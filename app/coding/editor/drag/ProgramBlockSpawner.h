#pragma once

#include "app/coding/editor/drag/Spawner.h"

namespace quor {

// PROGRAM blocks: the record names the first stored program; the spawner is dimmed while none is
// stored and refreshes itself after every save and deletion.
class ProgramBlockSpawner : public Spawner {
 public:
  void Initialize(SpawnersDrawer& page) override;
  // Every return to the normal look refreshes the record from the stored list.
  void ChangeToDefaultColor() override { LateInitialize(); }
  // Names the first stored program and shows the normal look, or dims the spawner when none is.
  void LateInitialize();

 protected:
  void OnDestroy() override;

 private:
  bool listens_ = false;
};

}  // namespace quor
