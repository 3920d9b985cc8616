#pragma once

#include <memory>
#include <vector>

#include "app/coding/ProgramData.h"

namespace quor {

// Helpers of the block editor.
class ProgrammingUtilities {
 public:
  // A copy of the columns that shares no record with them: new columns, new lists, new blocks set
  // through their setters. The panel colour and the closed-arms flag keep their defaults, as no
  // operation produces anything else.
  static std::vector<std::shared_ptr<ColumnData>> DeepCloneColumns(
      const std::vector<std::shared_ptr<ColumnData>>& columns);
};

}  // namespace quor
