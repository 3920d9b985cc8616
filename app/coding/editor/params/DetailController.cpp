/*
 * Shows one block panel at a time under a host object that is otherwise inactive. OpenDetail finds
 * the template for the record's kind, replaces the current panel and hands the record to the new
 * one; CloseDetail destroys the panel and hides the host. Two flags drop calls that arrive while
 * the same operation is still running.
 */
#include "app/coding/editor/params/DetailController.h"

#include <utility>

#include "app/coding/BlockNames.h"
#include "app/coding/editor/params/BlockDetail.h"
#include "engine/core/Log.h"

namespace quor {

void DetailController::SuccessfulAwake() {
  transform_ = &GetSceneObject().GetTransform();
  GetSceneObject().SetActive(false);
}

void DetailController::OpenDetail(std::shared_ptr<BlockData> record) {
  if (isOpening_ || !record) return;
  const DetailInfo* info = nullptr;
  // The first entry of the kind that has a template wins; entries without one are passed over.
  for (const auto& entry : fields.details)
    if (entry.type == record->Type() && entry.detail) {
      info = &entry;
      break;
    }
  // This return comes before anything is destroyed, so a panel already shown stays as it is.
  if (!info) {
    engine::Log::Warning("No detail panel shows {} blocks.", TypeName(record->Type()));
    return;
  }
  // No return lies between here and the reset below; one added there must clear the flag, or later
  // openings would be ignored.
  isOpening_ = true;
  // One panel at a time: a new opening replaces the panel shown.
  if (currentDetail_) engine::Destroy(*currentDetail_);
  GetSceneObject().SetActive(true);
  engine::SceneObject& panel = engine::Instantiate(info->detail, transform_.Get());
  currentDetail_ = &panel;
  panel.GetTransform().SetAsLastSibling();
  if (auto* detail = panel.GetComponent<BlockDetail>()) {
    detail->Initialize(std::move(record));
  } else {
    engine::Log::Error("The detail panel of {} blocks has no BlockDetail.", TypeName(info->type));
  }
  isOpening_ = false;
}

void DetailController::CloseDetail() {
  if (isClosing_) return;
  isClosing_ = true;
  if (currentDetail_) engine::Destroy(*currentDetail_);
  currentDetail_.Reset();
  GetSceneObject().SetActive(false);
  isClosing_ = false;
}

}  // namespace quor
