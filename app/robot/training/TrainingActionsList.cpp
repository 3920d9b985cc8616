/*
 * Shows the saved user actions in a panel and deletes one on request. A delete runs as a
 * coroutine: it asks in a popup, deletes through the facade on a yes, reads the list again and
 * reports success in a second popup.
 */
#include "app/robot/training/TrainingActionsList.h"

#include "app/foundation/localization/LocalizationManager.h"
#include "app/robot/control/QuorControlManager.h"
#include "engine/font/RichTextParser.h"

namespace quor {

void TrainingActionsList::OpenActionsList() {
  // Read before the panel shows, so that it does not open with the list of an earlier visit.
  RefreshUserActions();
  ShowActionsList(true);
}

void TrainingActionsList::CloseActionsList() { ShowActionsList(false); }

void TrainingActionsList::RefreshUserActions() {
  SetProperty(userActions_, ReadUserActions("TrainingActionsList"), "UserActions");
}

std::string TrainingActionsList::ConfirmationText(const std::string& name) {
  std::string text = LocalizationManager::LocalizedOrKey("popup.archive.delete.text1");
  // The typed name sits among the translators' rich text: escaped, it can neither add tags nor close
  // the bold around it.
  const std::string shown = "<b>" + engine::RichTextParser::Escape(name) + "</b>";
  const std::string placeholder = kNamePlaceholder;
  // The search goes on behind the inserted text, so a name that itself contains the placeholder is
  // not replaced again and the loop ends. With "Ana" the 22 characters of a placeholder at index 7
  // become the 10 of "<b>Ana</b>", and the search resumes at 17.
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + shown.size()))
    text.replace(at, placeholder.size(), shown);
  return text;
}

void TrainingActionsList::RequestDeleteAction(const engine::Value& action) {
  if (std::shared_ptr<UserActionStripped> chosen = AsUserAction(action))
    engine::Forget(RequestDeleteActionAsync(std::move(chosen)));
}

// The action is taken by value: the coroutine shares its ownership while the question is open,
// even if the list that held it is replaced meanwhile.
engine::Task<void> TrainingActionsList::RequestDeleteActionAsync(std::shared_ptr<UserActionStripped> action) {
  BindablePopupManager* popup = fields.popupManager.Get();
  if (!popup) co_return;
  const bool confirmed =
      co_await popup->ShowPopupAsync("popup.archive.delete.title", ConfirmationText(action->Name().value_or("")),
                                     "popup.archive.delete.text2", "popup.button.yes", "popup.button.no");
  if (!confirmed) co_return;
  if (IQuorControl* control = QuorControlManager::FindControlFor("TrainingActionsList"))
    control->DeleteUserAction(action->Id());
  RefreshUserActions();
  // The popup manager may have gone with its scene while the question was open.
  popup = fields.popupManager.Get();
  if (!popup) co_return;
  co_await popup->ShowPopupAsync("popup.archive.delete.title", "popup.archive.delete.success", "", "popup.button.close",
                                 "");
}

void TrainingActionsList::Describe(engine::PropertyTableBuilder<TrainingActionsList>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("ShowActionsList", &TrainingActionsList::ShowActionsList);
  table.Add("UserActions", &TrainingActionsList::UserActions);
}

}  // namespace quor
