/*
 * Writes the template's movement direction into the record that the base set-up has just made.
 */
#include "app/coding/editor/drag/MovementBlockSpawner.h"

namespace quor {

void MovementBlockSpawner::Initialize(SpawnersDrawer& page) {
  Spawner::Initialize(page);
  data->MovementType(fields.movementType);
}

}  // namespace quor
