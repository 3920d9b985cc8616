#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/coding/editor/views/ParameterBlock.h"

namespace quor {

// The ARMS view: the group's picture and the 1-based place of the record's built-in move among the
// group's moves (0 when the move no longer exists).
class ArmsBlock : public ParameterBlock {
 public:
  struct Fields {
    std::shared_ptr<engine::Sprite> basketballSprite;
    std::shared_ptr<engine::Sprite> boxingSprite;
    std::shared_ptr<engine::Sprite> golfSprite;
  };
  Fields fields;

  void Initialize(std::shared_ptr<BlockData> newData) override;

  void CopyEditorFields(const engine::Component& source) override {
    ParameterBlock::CopyEditorFields(source);
    fields = static_cast<const ArmsBlock&>(source).fields;
  }

 protected:
  void Data_PropertyChanged(Lumard::Binding::IPlainPropertyNotify* sender,
                            const Lumard::Binding::PropertyChangedEventArgs& e) override;

 private:
  void ShowIndex();
  std::vector<std::string> options_;
};

}  // namespace quor
