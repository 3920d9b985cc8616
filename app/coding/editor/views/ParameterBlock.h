#pragma once

#include "app/coding/editor/views/Block.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// Base of the views that show one parameter of their record: a parameter image and a label that
// dim with the block, and a debug label naming what the block does.
class ParameterBlock : public Block {
 public:
  struct ParameterFields {
    engine::Ref<engine::Image> parameter;
    engine::Ref<engine::RichTextLabel> indexText;
    engine::Ref<engine::RichTextLabel> debugText;
    engine::Color defaultTextColor = engine::Color::White();
    engine::Color inactiveTextColor{0.5f, 0.5f, 0.5f, 1.0f};
  };
  ParameterFields parameterLook;

  void ChangeToInctive() override;
  void ChangeToDefault() override;

  void CopyEditorFields(const engine::Component& source) override {
    Block::CopyEditorFields(source);
    parameterLook = static_cast<const ParameterBlock&>(source).parameterLook;
  }

 protected:
  void SetIndexText(const std::string& text);
  void SetDebugText(const std::string& text);
};

}  // namespace quor
