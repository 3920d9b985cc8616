#pragma once

#include <memory>
#include <vector>

#include "app/coding/editor/views/Block.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// The MOVE view: the direction's picture, the speed's picture and the duration in seconds; it
// follows its record's speed and duration. A direction or speed outside the pictures' lists is
// logged and shown with the first picture, so a malformed program still draws whole.
class MovementBlock : public Block {
 public:
  struct Fields {
    std::vector<std::shared_ptr<engine::Sprite>> movements;
    std::vector<std::shared_ptr<engine::Sprite>> speeds;
    engine::Ref<engine::Image> speed;
    engine::Ref<engine::Image> singleParameter;
    engine::Ref<engine::Image> doubleParameter;
    engine::Ref<engine::RichTextLabel> durationText;
    engine::Ref<engine::RichTextLabel> durationText2;
    engine::Ref<engine::RichTextLabel> debugText;
    engine::Color defaultTextColor = engine::Color::White();
    engine::Color inactiveTextColor{0.5f, 0.5f, 0.5f, 1.0f};
  };
  Fields fields;

  void Initialize(std::shared_ptr<BlockData> newData) override;
  void ChangeToInctive() override;
  void ChangeToDefault() override;
  // Shows the record's speed and duration.
  void UpdateData();

  void CopyEditorFields(const engine::Component& source) override {
    Block::CopyEditorFields(source);
    fields = static_cast<const MovementBlock&>(source).fields;
  }

 protected:
  void Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify* sender,
                            const Lumard::Binding::PropertyChangedEventArgs& e) override;

 private:
  void Tint(engine::Color images, engine::Color texts);
};

}  // namespace quor
