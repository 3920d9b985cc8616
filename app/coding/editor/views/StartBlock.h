#pragma once

#include <memory>

#include "app/coding/editor/views/Block.h"

namespace quor {

// The START view: its picture turns into the stop picture while a program plays; it keeps that look
// through the run and returns to the start picture after it.
class StartBlock : public Block {
 public:
  struct Fields {
    std::shared_ptr<engine::Sprite> startSprite;
    std::shared_ptr<engine::Sprite> stopSprite;
  };
  Fields fields;

  void Initialize(std::shared_ptr<BlockData> newData) override;
  void ChangeToInctive() override;
  void ChangeToDefault() override;
  // Shows the stop picture (a tap that starts or stops the program).
  void OnPressed();

  void CopyEditorFields(const engine::Component& source) override {
    Block::CopyEditorFields(source);
    fields = static_cast<const StartBlock&>(source).fields;
  }
};

}  // namespace quor
