/*
 * Carries a drag from pick-up to drop for objects that hold a block record. BeginDragShared raises
 * the drag flag, shows the bin and moves the object to the root canvas; OnDrag then follows the
 * pointer, while UpdatePreview adds or removes the preview in BlocksController. EndDragShared
 * undoes the flag and the bin, applies the preview if asked and destroys the object.
 * isBeingDragged_ ties the steps together: without an accepted begin the later ones do nothing.
 */
#include "app/coding/editor/drag/DataHolderDragger.h"

#include "app/coding/ProgramPlayer.h"
#include "app/coding/editor/BlocksController.h"
#include "app/coding/editor/drag/BinZone.h"
#include "app/coding/editor/views/Block.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PrimaryPointer.h"

namespace quor {

namespace {

// The one drag flag of the runtime context.
struct DragFlag {
  bool dragged = false;
};

// A preview copy of the dragged record: its kind and parameters, none of its place.
std::shared_ptr<BlockData> PreviewCopy(const BlockData& source) {
  auto copy = std::make_shared<BlockData>();
  // The copy shares the dragged record's id, so looking that id up in the editor's `ids` tells
  // whether its preview stands in the program.
  copy->Id(source.Id());
  copy->Type(source.Type());
  copy->MovementType(source.MovementType());
  copy->UserActionType(source.UserActionType());
  copy->LedStatus(source.LedStatus());
  copy->ActionId(source.ActionId());
  copy->Duration(source.Duration());
  copy->Speed(source.Speed());
  copy->LoopCount(source.LoopCount());
  copy->ProgramName(source.ProgramName());
  copy->IsPreview(true);
  return copy;
}

bool InIds(const BlocksController& editor, const std::optional<std::string>& id) {
  return std::find(editor.ids.begin(), editor.ids.end(), id.value_or("")) != editor.ids.end();
}

}  // namespace

bool DataHolderDragger::Dragged() {
  // Without a runtime context the answer is simply that nothing is dragged.
  auto* context = engine::RuntimeContext::TryCurrent();
  return context && context->Store().Get<DragFlag>().dragged;
}

void DataHolderDragger::SetDragged(bool value) {
  engine::RuntimeContext::Current().Store().Get<DragFlag>().dragged = value;
}

// A forced move does not count as playing, so dragging stays possible during one.
bool DataHolderDragger::ProgramPlays() {
  auto* player = ProgramPlayer::Instance();
  return player && player->IsPlaying() && !player->IsForcedMove();
}

void DataHolderDragger::OnCreate() { SetUp(); }

void DataHolderDragger::SetUp() {
  dataHolder_ = GetComponent<DataHolder>();
  image_ = GetComponent<engine::Image>();
}

void DataHolderDragger::OnDestroy() {
  // A drag cut short by the object's end still clears the flag and hides the bin.
  if (!isBeingDragged_) return;
  isBeingDragged_ = false;
  SetDragged(false);
  if (auto* bin = BinZone::Instance()) bin->ChangeVisibility();
}

const BlockData& DataHolderDragger::Record() const { return *dataHolder_->data; }

void DataHolderDragger::BeginDragShared(const engine::PointerEventData& eventData) {
  if (ProgramPlays()) return;
  isBeingDragged_ = true;
  SetDragged(true);
  engine::Vector3 position = GetTransform().Position();
  // Keeps the grip point: a pointer at (120, 80) on an object at (100, 50) gives (20, 30), and
  // moving the pointer to (200, 90) puts the object at (180, 60).
  distance_ = {eventData.position.x - position.x, eventData.position.y - position.y, -position.z};
  if (auto* bin = BinZone::Instance()) bin->ChangeVisibility();
  // The root canvas holds the object while it moves, in front of everything and where it was.
  if (auto* canvas = GetSceneObject().GetComponentInParent<engine::Canvas>()) {
    engine::Transform& root = canvas->GetTransform().Root();
    GetTransform().SetParent(&root, true);
    GetTransform().SetAsLastSibling();
  }
  // Otherwise the object's own image could be hit under the pointer in place of the block below
  // it.
  if (image_) image_->RaycastTarget(false);
}

void DataHolderDragger::OnBeginDrag(engine::PointerEventData& eventData) { BeginDragShared(eventData); }

void DataHolderDragger::OnDrag(engine::PointerEventData& eventData) {
  if (!isBeingDragged_ || ProgramPlays()) return;
  GetTransform().Position({eventData.position.x - distance_.x, eventData.position.y - distance_.y, 0});
}

void DataHolderDragger::UpdatePreview() {
  auto* editor = BlocksController::Instance();
  if (!engine::PrimaryPointer::IsHeld() || !isBeingDragged_ || !editor || editor->isBusy || ProgramPlays()) return;
  auto* events = engine::EventSystem::Current();
  if (!events || !dataHolder_) return;
  Block* target = nullptr;
  for (const auto& hit : events->HitTest(engine::PrimaryPointer::Position())) {
    if (!hit.gameObject) continue;
    if ((target = hit.gameObject->GetComponent<Block>())) break;
  }
  const BlockData& dragged = Record();
  if (!target) {
    previousData_.reset();
    if (InIds(*editor, dragged.Id())) editor->RemovePreview();
    return;
  }
  const auto& record = target->data;
  // Over the preview itself nothing may change; going on would reach the last branch and take the
  // preview out again.
  if (target->holder.type == BlockType::START || target->holder.type == BlockType::NONE || record->IsPreview()) return;
  // The same target as last time needs no new edit. The type is compared too because loop halves
  // share an id.
  if (previousData_ && previousData_->Id() == record->Id() && previousData_->Type() == record->Type()) return;
  previousData_ = record;
  // A preview moves in two calls. Going from block A to block B, the first call finds the id in
  // the program, removes the preview and forgets the target; the next one finds the id gone and
  // adds the preview at B.
  if (!InIds(*editor, dragged.Id())) {
    editor->AddPreview(*record, PreviewCopy(dragged));
  } else {
    previousData_.reset();
    editor->RemovePreview();
  }
}

void DataHolderDragger::EndDragShared(bool apply) {
  if (!isBeingDragged_ || ProgramPlays()) return;
  // Cleared before the object is destroyed, so that OnDestroy sees no open drag and does not
  // toggle the bin a second time.
  isBeingDragged_ = false;
  SetDragged(false);
  if (auto* bin = BinZone::Instance()) bin->ChangeVisibility();
  auto* editor = BlocksController::Instance();
  // The record outlives this object, which the drop destroys.
  auto record = dataHolder_ ? dataHolder_->data : nullptr;
  if (apply && editor && !editor->isBusy && record) editor->ApplyPreview(*record);
  engine::Destroy(GetSceneObject());
}

void DataHolderDragger::OnEndDrag(engine::PointerEventData&) { EndDragShared(true); }

}  // namespace quor
