/*
 * Routes a tap by the kind of block: START goes to the editor's PlayProgram, others go to the
 * popup controller. OnStart fetches the dragger that the second path needs.
 */
#include "app/coding/editor/views/BlockClicker.h"

#include "app/coding/ProgramPlayer.h"
#include "app/coding/editor/BlocksController.h"
#include "app/coding/editor/params/DetailPopupController.h"
#include "app/coding/editor/views/StartBlock.h"

namespace quor {

void BlockClicker::OnStart() { dragger_ = GetComponent<BlockDragger>(); }

void BlockClicker::OnPointerClick(engine::PointerEventData&) {
  auto* view = GetComponent<Block>();
  if (!view) return;
  auto* player = ProgramPlayer::Instance();
  if (view->data->Type() == BlockType::START) {
    auto* start = dynamic_cast<StartBlock*>(view);
    // Tested before OnPressed, so a refused tap has no effect on the start view either.
    if (!start || (player && player->IsForcedMove()) || DataHolderDragger::Dragged()) return;
    start->OnPressed();
    if (auto* editor = BlocksController::Instance()) editor->PlayProgram();
    return;
  }
  if (player && player->IsPlaying()) return;
  // Without a dragger on the same object the tap is ignored.
  if (!dragger_ || dragger_->IsBeingDragged()) return;
  if (auto* popups = DetailPopupController::Instance()) popups->StartRoutine(popups->OpenPopup(view->data));
}

}  // namespace quor
