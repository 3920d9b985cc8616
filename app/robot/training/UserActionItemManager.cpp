/*
 * Ties a list item's delete button to the robot facade: a press deletes the stored action by the
 * item's id and then destroys the item's own scene object.
 */
#include "app/robot/training/UserActionItemManager.h"

#include "app/robot/control/QuorControlManager.h"
#include "engine/scene/World.h"

namespace quor {

void UserActionItemManager::OnStart() {
  listenedButton_ = fields.deleteUserActionButton;
  if (engine::Button* button = listenedButton_.Get())
    button->onClick.AddListener(this, &UserActionItemManager::DeleteUserActionPressed);
}

void UserActionItemManager::OnDestroy() {
  if (engine::Button* button = listenedButton_.Get())
    button->onClick.RemoveListener(this, &UserActionItemManager::DeleteUserActionPressed);
}

void UserActionItemManager::DeleteUserActionPressed() {
  IQuorControl* control = QuorControlManager::FindControlFor("UserActionItemManager");
  // Without a facade nothing was deleted, so the item stays in the list.
  if (!control) return;
  control->DeleteUserAction(fields.id);
  engine::CurrentWorld().Destroy(GetSceneObject());
}

}  // namespace quor
