#pragma once

#include "app/coding/editor/params/ListBlockDetail.h"

namespace quor {

// The PROGRAM popup: steps through the stored programs.
class ProgramBlockDetail : public ListBlockDetail {
 public:
  engine::Routine OpenPopupAsync() override;

 protected:
  void Choose(const Entry& entry) override { data_->ProgramName(entry.name); }
};

}  // namespace quor
