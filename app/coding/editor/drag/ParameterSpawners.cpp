/*
 * Turns the parameters configured on palette items into values of their block records. The base
 * set-up replaces data with a new record, so the parameters are written after it and would be lost
 * before it.
 */
#include "app/coding/editor/drag/ParameterSpawners.h"

namespace quor {

void LedBlockSpawner::Initialize(SpawnersDrawer& page) {
  Spawner::Initialize(page);
  data->LedStatus(fields.ledStatus);
}

void MovementBlockSpawner::Initialize(SpawnersDrawer& page) {
  Spawner::Initialize(page);
  data->MovementType(fields.movementType);
}

void ArmsBlockSpawner::Initialize(SpawnersDrawer& page) {
  Spawner::Initialize(page);
  data->ActionId(fields.armsActionId);
  data->UserActionType(fields.userActionType);
}

}  // namespace quor
