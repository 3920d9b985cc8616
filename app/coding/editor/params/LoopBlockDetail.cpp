/*
 * Shows the record's repeat count and steps it, clamping each new value before it is stored.
 */
#include "app/coding/editor/params/LoopBlockDetail.h"

#include <algorithm>
#include <string>

#include "app/coding/editor/params/PopupText.h"

namespace quor {

engine::Routine LoopBlockDetail::OpenPopupAsync() {
  if (data_) PopupText::Show(fields.countText, std::to_string(data_->LoopCount()));
  co_await DetailPopup::OpenPopupAsync();
}

void LoopBlockDetail::ChangeCount(std::int32_t count) {
  if (!data_) return;
  // The sum is 64-bit, so a large step cannot overflow before the clamp: with limits 1 to 99, 98 +
  // 5 gives 103 and is stored as 99.
  std::int64_t next = std::int64_t{data_->LoopCount()} + count;
  data_->LoopCount(static_cast<std::int32_t>(std::clamp<std::int64_t>(next, fields.minCount, fields.maxCount)));
  PopupText::Show(fields.countText, std::to_string(data_->LoopCount()));
}

}  // namespace quor
