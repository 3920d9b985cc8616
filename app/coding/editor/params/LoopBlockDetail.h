#pragma once

#include <cstdint>

#include "app/coding/editor/params/DetailPopup.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// The loop popup: steps the repeat count within its limits.
class LoopBlockDetail : public DetailPopup {
 public:
  struct Fields {
    engine::Ref<engine::RichTextLabel> countText;
    std::int32_t minCount = 1;
    std::int32_t maxCount = 99;
  };
  Fields fields;

  engine::Routine OpenPopupAsync() override;
  // LoopCount + count within minCount .. maxCount.
  void ChangeCount(std::int32_t count);

  void CopyEditorFields(const engine::Component& source) override {
    DetailPopup::CopyEditorFields(source);
    fields = static_cast<const LoopBlockDetail&>(source).fields;
  }
};

}  // namespace quor
