/*
 * Writes the template's LED mode into the record that the base set-up has just made.
 */
#include "app/coding/editor/drag/LedBlockSpawner.h"

namespace quor {

void LedBlockSpawner::Initialize(SpawnersDrawer& page) {
  Spawner::Initialize(page);
  data->LedStatus(fields.ledStatus);
}

}  // namespace quor
