/*
 * Edits a move's duration in the record and shows it with a localized unit. Initialize hides both
 * views, and OpenPopupAsync then fills the text and activates the partial view before the base
 * opens the popup.
 */
#include "app/coding/editor/params/MovementBlockDetail.h"

#include <algorithm>
#include <utility>

#include "app/coding/editor/params/PopupText.h"
#include "engine/text/NumberFormatter.h"

namespace quor {

void MovementBlockDetail::Initialize(std::shared_ptr<BlockData> data, engine::Ref<engine::RectTransform> openTransform,
                                     engine::Ref<engine::RectTransform> closeTransform) {
  if (fields.fullView) fields.fullView->SetActive(false);
  if (fields.partialView) fields.partialView->SetActive(false);
  DetailPopup::Initialize(std::move(data), std::move(openTransform), std::move(closeTransform));
}

void MovementBlockDetail::ShowDuration() {
  // Reads data_ unchecked, so callers test it first. The plural starts above 1: 1 takes the
  // singular and 2 the plural.
  float seconds = data_->Duration();
  PopupText::Show(fields.partialDurationText,
                  engine::NumberFormatter::ToString(seconds) + " " +
                      PopupText::Localized(seconds > 1 ? fields.pluralSeconds : fields.singularSeconds));
}

engine::Routine MovementBlockDetail::OpenPopupAsync() {
  if (data_) ShowDuration();
  if (fields.partialView) fields.partialView->SetActive(true);
  co_await DetailPopup::OpenPopupAsync();
}

void MovementBlockDetail::ChangeDuration(std::int32_t count) {
  if (!data_) return;
  // The step is added first and the sum clamped: with limits 1 to 99, 2 - 5 gives -3 and is stored
  // as 1.
  data_->Duration(std::clamp(data_->Duration() + static_cast<float>(count), fields.minDuration, fields.maxDuration));
  ShowDuration();
}

}  // namespace quor
