/*
 * Prepares the list of built-in moves before the popup slides in. The block's action group selects
 * the moves and the category title, the current action id is passed on as the starting choice, and
 * the base class then runs the opening animation.
 */
#include "app/coding/editor/params/ArmsBlockDetail.h"

#include <vector>

#include "app/coding/BlockNames.h"
#include "app/coding/editor/params/PopupText.h"
#include "app/coding/editor/ControlLists.h"
#include "app/robot/defaultactions/DefaultActionBase.h"

namespace quor {

engine::Routine ArmsBlockDetail::OpenPopupAsync() {
  if (data_) {
    std::vector<Entry> moves;
    for (auto* move : ControlLists::DefaultActions())
      if (move && move->action.BlockGroup == data_->UserActionType())
        moves.push_back({move->Id(), PopupText::Localized(move->action.LocalizationString)});
    Fill(std::move(moves), data_->ActionId());
    // With no moves in the group, or no action chosen yet, there is no name to show.
    if (!entries_.empty() && !IsBlank(data_->ActionId())) ShowName();
    if (fields.categoryName) {
      switch (data_->UserActionType()) {
        case UserActionType::GOLF: fields.categoryName->UpdateLocalizationKey(fields.GolfString); break;
        case UserActionType::BOXING: fields.categoryName->UpdateLocalizationKey(fields.BoxingString); break;
        case UserActionType::BASKETBALL: fields.categoryName->UpdateLocalizationKey(fields.BasketString); break;
        // For another group the title keeps the text it had.
        default: break;
      }
    }
  }
  // Awaited last, so the list and title are ready before the panel moves.
  co_await DetailPopup::OpenPopupAsync();
}

}  // namespace quor
