#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/coding/BlockData.h"

namespace quor {

// One column of a program: the blocks that start together, row 0 first. Blocks are shared so that
// the editor's views and the runner's active list point at the same records.
struct ColumnData {
  std::vector<std::shared_ptr<BlockData>> blocks;
};

// One program: its name in the stored list and its columns in playing order.
struct ProgramData {
  std::int32_t Index = 0;
  std::optional<std::string> Name;
  std::vector<std::shared_ptr<ColumnData>> Columns;
};

}  // namespace quor
