#include "app/coding/editor/drag/UserArmsBlockSpawner.h"

#include "app/robot/control/IQuorControl.h"
#include "app/robot/control/QuorControlManager.h"

namespace quor {

void UserArmsBlockSpawner::Initialize(SpawnersDrawer& page) {
  Spawner::Initialize(page);
  LateInitialize();
}

void UserArmsBlockSpawner::LateInitialize() {
  auto* control = QuorControlManager::FindControl();
  auto actions = control ? control->GetUserActions() : std::vector<UserActionStripped>{};
  if (actions.empty()) {
    ChangeToInctiveColor();
    return;
  }
  data->ActionId(actions.front().Id());
  Spawner::ChangeToDefaultColor();
}

}  // namespace quor
