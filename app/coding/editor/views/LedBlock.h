#pragma once

#include <memory>

#include "app/coding/editor/views/Block.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// The LED view: the picture and label of the record's LED mode. A mode outside the four is logged
// and drawn as off, so the drawing always finishes.
class LedBlock : public Block {
 public:
  struct Fields {
    std::shared_ptr<engine::Sprite> blueLedOff;
    std::shared_ptr<engine::Sprite> blueLedOn;
    std::shared_ptr<engine::Sprite> blueLedFlash;
    std::shared_ptr<engine::Sprite> blueLedFade;
    engine::Ref<engine::RichTextLabel> debugText;
  };
  Fields fields;

  void Initialize(std::shared_ptr<BlockData> newData) override;

  void CopyEditorFields(const engine::Component& source) override {
    Block::CopyEditorFields(source);
    fields = static_cast<const LedBlock&>(source).fields;
  }
};

}  // namespace quor
