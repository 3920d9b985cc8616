/*
 * Keeps a palette item's record in step with the stored programs. Initialize subscribes to saves
 * and deletions, each of which reruns LateInitialize, and OnDestroy unsubscribes before the page
 * forgets the spawner.
 */
#include "app/coding/editor/drag/ProgramBlockSpawner.h"

#include "app/coding/ProgramDeleter.h"
#include "app/coding/ProgramSaver.h"
#include "app/coding/ProgramsLoader.h"

namespace quor {

void ProgramBlockSpawner::Initialize(SpawnersDrawer& page) {
  Spawner::Initialize(page);
  // A second Initialize makes a new record but must not subscribe twice.
  if (!listens_) {
    ProgramSaver::Instance().OnSave.Add(this, &ProgramBlockSpawner::LateInitialize);
    ProgramDeleter::Instance().OnDelete.Add(this, &ProgramBlockSpawner::LateInitialize);
    listens_ = true;
  }
  LateInitialize();
}

void ProgramBlockSpawner::LateInitialize() {
  auto stored = ProgramsLoader::Instance().Load();
  if (stored.empty()) {
    ChangeToInctiveColor();
    return;
  }
  data->ProgramName(stored.front().Name);
  // The qualified call is needed: this class's override calls LateInitialize, so a virtual call
  // would recurse without end.
  Spawner::ChangeToDefaultColor();
}

void ProgramBlockSpawner::OnDestroy() {
  if (listens_) {
    ProgramSaver::Instance().OnSave.Remove(this, &ProgramBlockSpawner::LateInitialize);
    ProgramDeleter::Instance().OnDelete.Remove(this, &ProgramBlockSpawner::LateInitialize);
    listens_ = false;
  }
  Spawner::OnDestroy();
}

}  // namespace quor
