#pragma once

#include <string>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/robot/training/UserActionList.h"
#include "engine/async/Task.h"
#include "engine/scene/Ref.h"
#include "engine/values/PropertyTable.h"

namespace quor {

// The training scene's panel of saved user actions: it lists the facade's actions while it is open
// and deletes one after the user confirmed it in a popup.
class TrainingActionsList : public Lumard::Binding::BindableComponentBase {
 public:
  // The placeholder of the action's name in the confirmation text.
  static constexpr const char* kNamePlaceholder = "{{NOME_REGISTRAZIONE}}";

  struct Fields {
    engine::Ref<BindablePopupManager> popupManager;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(TrainingActionsList, fields)

  // Whether the panel is open.
  bool ShowActionsList() const { return showActionsList_; }
  void ShowActionsList(bool value) { SetProperty(showActionsList_, value, "ShowActionsList"); }
  // The facade's list as read when the panel was opened or an action deleted.
  const UserActionList& UserActions() const { return userActions_; }

  // Reads the facade's list, then opens the panel.
  void OpenActionsList();
  // Closes the panel.
  void CloseActionsList();
  // Asks whether to delete the user action `action` holds (anything else is ignored); on yes,
  // deletes it through the facade, reads the list again and shows the success popup until it closes.
  // The action's name is shown as typed: markup in it is escaped.
  void RequestDeleteAction(const engine::Value& action);

  // The confirmation text: the localized "popup.archive.delete.text1" with the escaped name in bold
  // in place of every placeholder.
  static std::string ConfirmationText(const std::string& name);

  ENGINE_DESCRIBED(TrainingActionsList)

 private:
  engine::Task<void> RequestDeleteActionAsync(std::shared_ptr<UserActionStripped> action);
  void RefreshUserActions();

  bool showActionsList_ = false;
  UserActionList userActions_ = std::make_shared<const std::vector<std::shared_ptr<UserActionStripped>>>();
};

}  // namespace quor
