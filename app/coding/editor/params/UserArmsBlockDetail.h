#pragma once

#include "app/coding/editor/params/ListBlockDetail.h"

namespace quor {

// The USER_ARMS popup: steps through the user's recorded actions.
class UserArmsBlockDetail : public ListBlockDetail {
 public:
  engine::Routine OpenPopupAsync() override;

 protected:
  void Choose(const Entry& entry) override { data_->ActionId(entry.id); }
};

}  // namespace quor
