#pragma once

#include <memory>

#include "app/coding/BlockData.h"
#include "engine/scene/Component.h"

namespace quor {

// Base of block views and palette spawners: the kind of block a template shows or creates, and the
// record it shows or carries.
class DataHolder : public engine::Component {
 public:
  struct HolderFields {
    BlockType type = BlockType::NONE;
  };
  HolderFields holder;

  // The record shown or carried; a holder made by the layout or the palette always has one.
  std::shared_ptr<BlockData> data = std::make_shared<BlockData>();

  void CopyEditorFields(const engine::Component& source) override {
    holder = static_cast<const DataHolder&>(source).holder;
  }
};

}  // namespace quor
