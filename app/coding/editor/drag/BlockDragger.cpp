/*
 * Turns the drag of a placed block into an edit of the program. The begin step has
 * BlocksController take the block out and then runs the shared drag start. The end step finds the
 * first object under the pointer that counts and chooses between a rollback and the shared drop.
 * Neither acts while a program plays.
 */
#include "app/coding/editor/drag/BlockDragger.h"

#include <string_view>

#include "app/coding/editor/BlocksController.h"
#include "app/coding/editor/params/DetailPopupController.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PrimaryPointer.h"

namespace quor {

void BlockDragger::SetUp() {
  DataHolderDragger::SetUp();
  block_ = GetComponent<Block>();
}

void BlockDragger::OnBeginDrag(engine::PointerEventData& eventData) {
  if (DetailPopupController::Animating() || ProgramPlays() || !block_) return;
  auto* editor = BlocksController::Instance();
  if (!editor) return;
  isBeingDragged_ = true;
  editor->RemoveBlock(*block_);
  BeginDragShared(eventData);
}

void BlockDragger::OnEndDrag(engine::PointerEventData& eventData) {
  if (!isBeingDragged_ || ProgramPlays()) return;
  auto* editor = BlocksController::Instance();
  auto* events = engine::EventSystem::Current();
  engine::SceneObject* first = nullptr;
  if (events) {
    for (const auto& hit : events->HitTest(eventData.position)) {
      engine::SceneObject* o = hit.gameObject.Get();
      if (!o || o == &GetSceneObject()) continue;
      if (o->CompareTag("pan") || o->CompareTag("button") || o->CompareTag("start") || o->CompareTag("parameter"))
        continue;
      first = o;
      break;
    }
  }
  const BlockData& record = Record();
  if (first && editor) {
    auto* view = first->GetComponent<Block>();
    // The halves of a loop share one id and differ in type, so a LOOP_START dropped on the
    // LOOP_END with its id meets its partner.
    bool partner = view && view->data->Id() == record.Id() && view->data->Type() != record.Type();
    if (first->CompareTag("background") || first->CompareTag("none") || partner) {
      editor->Rollback();
      // The rollback stands in for the drop, so no preview may be applied after it.
      EndDragShared(false);
      return;
    }
    if (first->CompareTag("bin")) editor->RemoveLoop(record);
  }
  EndDragShared(true);
}

}  // namespace quor
