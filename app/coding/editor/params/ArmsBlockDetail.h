/*
 * Lets the user pick a built-in move for an ARMS block, with a title naming the move's group. The
 * list handling comes from ListBlockDetail; this class supplies the moves, the title keys and the
 * write to the record.
 */
#pragma once

#include <string>

#include "app/coding/editor/params/ListBlockDetail.h"
#include "app/foundation/localization/LocalizeBase.h"

namespace quor {

// The ARMS popup: steps through the built-in moves of the block's group.
class ArmsBlockDetail : public ListBlockDetail {
 public:
  struct Fields {
    engine::Ref<LocalizeBase> categoryName;
    // These three are localization keys, not displayed text.
    std::string BasketString = "Basket";
    std::string BoxingString = "Boxing";
    std::string GolfString = "Golf";
  };
  Fields fields;

  engine::Routine OpenPopupAsync() override;

  void CopyEditorFields(const engine::Component& source) override {
    ListBlockDetail::CopyEditorFields(source);
    fields = static_cast<const ArmsBlockDetail&>(source).fields;
  }

 protected:
  // Writes straight into the shared block record, so data_ must be set.
  void Choose(const Entry& entry) override { data_->ActionId(entry.id); }
};

}  // namespace quor
