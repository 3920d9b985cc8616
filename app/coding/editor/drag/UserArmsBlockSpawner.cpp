/*
 * Points a palette item's record at the first user action, or dims the item when the list is
 * empty.
 */
#include "app/coding/editor/drag/UserArmsBlockSpawner.h"

#include "app/coding/editor/ControlLists.h"

namespace quor {

void UserArmsBlockSpawner::Initialize(SpawnersDrawer& page) {
  Spawner::Initialize(page);
  LateInitialize();
}

void UserArmsBlockSpawner::LateInitialize() {
  auto actions = ControlLists::UserActions();
  if (actions.empty()) {
    ChangeToInctiveColor();
    return;
  }
  data->ActionId(actions.front().Id());
  // Qualified, because the override would call LateInitialize again without end.
  Spawner::ChangeToDefaultColor();
}

}  // namespace quor
