/*
 * Copies a program's columns into new records, so a caller can change or drop the copy while the
 * source stays as it was.
 */
#include "app/coding/ProgrammingUtilities.h"

namespace quor {

std::vector<std::shared_ptr<ColumnData>> ProgrammingUtilities::DeepCloneColumns(
    const std::vector<std::shared_ptr<ColumnData>>& columns) {
  std::vector<std::shared_ptr<ColumnData>> copy;
  copy.reserve(columns.size());
  for (const auto& column : columns) {
    auto clone = std::make_shared<ColumnData>();
    // A null column still yields an empty one, which keeps the column indexes of copy and source
    // equal.
    if (column) {
      clone->blocks.reserve(column->blocks.size());
      for (const auto& source : column->blocks) {
        // Null blocks are dropped and later ones move up: a block at list place 2 behind a null
        // lands at 1, while its Row value is copied unchanged.
        if (!source) continue;
        auto block = std::make_shared<BlockData>();
        block->Id(source->Id());
        block->Type(source->Type());
        block->MovementType(source->MovementType());
        block->LedStatus(source->LedStatus());
        block->UserActionType(source->UserActionType());
        block->ActionId(source->ActionId());
        block->Duration(source->Duration());
        block->Speed(source->Speed());
        block->LoopCount(source->LoopCount());
        block->ProgramName(source->ProgramName());
        block->IsPreview(source->IsPreview());
        block->Column(source->Column());
        block->Row(source->Row());
        clone->blocks.push_back(std::move(block));
      }
    }
    copy.push_back(std::move(clone));
  }
  return copy;
}

}  // namespace quor
