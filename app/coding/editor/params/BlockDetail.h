#pragma once

#include <memory>

#include "app/coding/BlockData.h"
#include "app/coding/BlockTypes.h"
#include "engine/scene/Component.h"

namespace quor {

// A panel of the second detail host that shows one block's record. The host creates it for the
// record's kind and hands it the record.
class BlockDetail : public engine::Component {
 public:
  struct DetailFields {
    // The kind of block the panel shows.
    BlockType type = BlockType::NONE;
  };
  DetailFields detailFields;
  void CopyEditorFields(const engine::Component& source) override {
    detailFields = static_cast<const BlockDetail&>(source).detailFields;
  }

  // Keeps the record the panel shows.
  virtual void Initialize(std::shared_ptr<BlockData> data) { Data = std::move(data); }

  std::shared_ptr<BlockData> Data;
};

}  // namespace quor
