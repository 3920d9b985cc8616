/*
 * Rebuilds the list of user actions at each opening that has a record and settles which name to
 * show before the base opens the popup.
 */
#include "app/coding/editor/params/UserArmsBlockDetail.h"

#include <vector>

#include "app/coding/BlockNames.h"
#include "app/coding/editor/ControlLists.h"

namespace quor {

engine::Routine UserArmsBlockDetail::OpenPopupAsync() {
  if (data_) {
    std::vector<Entry> actions;
    for (const auto& action : ControlLists::UserActions()) actions.push_back({action.Id(), action.Name().value_or("")});
    Fill(std::move(actions), data_->ActionId());
    // The match is searched separately because Fill falls back to the first entry, and ShowName
    // alone would then present that action as the block's choice.
    bool matches = false;
    for (const auto& e : entries_) matches = matches || (data_->ActionId() && e.id == *data_->ActionId());
    // A choice that no longer exists shows an empty name until the user steps.
    if (!entries_.empty() && !IsBlank(data_->ActionId())) {
      if (matches) {
        ShowName();
      } else if (listFields.programName) {
        listFields.programName->Text("");
      }
    }
  }
  co_await DetailPopup::OpenPopupAsync();
}

}  // namespace quor
