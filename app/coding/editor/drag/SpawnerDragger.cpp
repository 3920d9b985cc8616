/*
 * Starts a palette drag unless a program plays or the object has no Spawner.
 */
#include "app/coding/editor/drag/SpawnerDragger.h"

namespace quor {

void SpawnerDragger::SetUp() {
  DataHolderDragger::SetUp();
  spawner_ = GetComponent<Spawner>();
}

void SpawnerDragger::OnBeginDrag(engine::PointerEventData& eventData) {
  if (ProgramPlays() || !spawner_) return;
  // The copy comes first because it takes the spawner's sibling place, which is lost once the
  // shared start moves the object to the root canvas.
  spawner_->CreateSpawner();
  BeginDragShared(eventData);
}

}  // namespace quor
