/*
 * Labels a block with its action's position in the current user action list, looked up at setup
 * and on each "ActionId" change. A blank id leaves the label as it was.
 */
#include "app/coding/editor/views/UserArmsBlock.h"

#include <utility>

#include "app/coding/BlockNames.h"
#include "app/coding/editor/ControlLists.h"

namespace quor {

void UserArmsBlock::Initialize(std::shared_ptr<BlockData> newData) {
  ParameterBlock::Initialize(std::move(newData));
  ShowIndex();
  SetDebugText("Action");
  ListenToData();
}

void UserArmsBlock::ShowIndex() {
  if (IsBlank(data->ActionId())) return;
  size_t place = 0;
  auto actions = ControlLists::UserActions();
  // A nonzero place ends the search, so the first match counts; a match at index 0 shows "ACT1".
  for (size_t i = 0; i < actions.size() && place == 0; ++i)
    if (actions[i].Id() == *data->ActionId()) place = i + 1;
  SetIndexText("ACT" + std::to_string(place));
}

void UserArmsBlock::Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify*,
                                         const Lumard::Binding::PropertyChangedEventArgs& e) {
  if (e.PropertyName == "ActionId") ShowIndex();
}

}  // namespace quor
