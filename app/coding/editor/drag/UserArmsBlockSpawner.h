#pragma once

#include "app/coding/editor/drag/Spawner.h"

namespace quor {

// USER_ARMS blocks: the record names the first of the user's actions; dimmed while there is none.
class UserArmsBlockSpawner : public Spawner {
 public:
  void Initialize(SpawnersDrawer& page) override;
  void ChangeToDefaultColor() override { LateInitialize(); }
  // Names the first user action and shows the normal look, or dims the spawner when there is none.
  void LateInitialize();
};

}  // namespace quor
