/*
 * Runs the base set-up, then writes the configured action id and type into `data`.
 */
#include "app/coding/editor/drag/ArmsBlockSpawner.h"

namespace quor {

void ArmsBlockSpawner::Initialize(SpawnersDrawer& page) {
  Spawner::Initialize(page);
  data->ActionId(fields.armsActionId);
  data->UserActionType(fields.userActionType);
}

}  // namespace quor
