/*
 * Publishes the stored user actions as a bindable property, read when the page starts and again
 * after a delete. Both reads go through RefreshUserActions, so the bound views learn of a new list
 * by its property change.
 */
#include "app/robot/training/DeleteUserActionManager.h"

#include "app/robot/control/QuorControlManager.h"
#include "engine/scene/SceneManager.h"

namespace quor {

void DeleteUserActionManager::OnStart() { RefreshUserActions(); }

void DeleteUserActionManager::DeleteAction(const engine::Value& action) {
  std::shared_ptr<UserActionStripped> chosen = AsUserAction(action);
  if (!chosen) return;
  if (IQuorControl* control = QuorControlManager::FindControlFor("DeleteUserActionManager"))
    control->DeleteUserAction(chosen->Id());
  RefreshUserActions();
}

void DeleteUserActionManager::ChangeScene(const std::string& scene) { engine::SceneManager::LoadScene(scene); }

void DeleteUserActionManager::RefreshUserActions() {
  // Describe registers the property under this same name, so the two strings must change together.
  SetProperty(userActions_, ReadUserActions("DeleteUserActionManager"), "UserActions");
}

void DeleteUserActionManager::Describe(engine::PropertyTableBuilder<DeleteUserActionManager>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("UserActions", &DeleteUserActionManager::UserActions);
}

}  // namespace quor
