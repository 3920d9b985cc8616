/*
 * Shows which built-in move a block plays as a number within its group. Initialize sets the
 * picture, collects the ids of the group's moves and shows the number; later changes of the
 * record's ActionId arrive through Data_PropertyChanged and only look the id up again.
 */
#include "app/coding/editor/views/ArmsBlock.h"

#include <algorithm>
#include <utility>

#include "app/coding/BlockNames.h"
#include "app/coding/editor/ControlLists.h"
#include "app/robot/defaultactions/DefaultActionBase.h"
#include "engine/values/EnumInfo.h"

namespace quor {

void ArmsBlock::Initialize(std::shared_ptr<BlockData> newData) {
  ParameterBlock::Initialize(std::move(newData));
  if (Image()) {
    switch (data->UserActionType()) {
      case UserActionType::BASKETBALL: Image()->Sprite(fields.basketballSprite); break;
      case UserActionType::BOXING: Image()->Sprite(fields.boxingSprite); break;
      case UserActionType::GOLF: Image()->Sprite(fields.golfSprite); break;
      // A group without a picture here keeps the image's present sprite.
      default: break;
    }
  }
  // Cleared so that a repeated Initialize does not append the moves twice and shift the numbers.
  // ShowIndex needs the finished list.
  options_.clear();
  for (auto* move : ControlLists::DefaultActions())
    if (move && move->action.BlockGroup == data->UserActionType()) options_.push_back(move->Id());
  ShowIndex();
  SetDebugText(std::string(engine::EnumInfoOf<UserActionType>().NameOf(static_cast<int>(data->UserActionType()))));
  ListenToData();
}

void ArmsBlock::ShowIndex() {
  if (IsBlank(data->ActionId())) return;
  auto it = std::find(options_.begin(), options_.end(), *data->ActionId());
  // The third move lies at offset 2 and shows as 3; 0 is left free for an id that is not in the
  // group.
  SetIndexText(std::to_string(it == options_.end() ? 0 : it - options_.begin() + 1));
}

void ArmsBlock::Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify*,
                                     const Lumard::Binding::PropertyChangedEventArgs& e) {
  if (e.PropertyName == "ActionId") ShowIndex();
}

}  // namespace quor
