#pragma once

#include <string>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/robot/training/UserActionList.h"
#include "engine/values/PropertyTable.h"

namespace quor {

// The page that lists the stored user actions for deletion: UserActions is always the facade's
// current list (temporary and nameless actions are not in it), which a bound collection turns into
// one item per action. A pressed delete is final: the page asks no confirmation.
class DeleteUserActionManager : public Lumard::Binding::BindableComponentBase {
 public:
  // The facade's list as read last; empty until the page starts.
  const UserActionList& UserActions() const { return userActions_; }

  // Deletes the action `action` holds through the facade and reads the list again; a value that holds
  // no user action is ignored.
  void DeleteAction(const engine::Value& action);
  // Loads the scene of this name at once.
  void ChangeScene(const std::string& scene);

  ENGINE_DESCRIBED(DeleteUserActionManager)

 protected:
  // Reads the list when the page starts.
  void OnStart() override;

 private:
  void RefreshUserActions();

  UserActionList userActions_ = std::make_shared<const std::vector<std::shared_ptr<UserActionStripped>>>();
};

}  // namespace quor
