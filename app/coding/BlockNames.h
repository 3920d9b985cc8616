#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "app/coding/BlockTypes.h"

namespace quor {

// The declared name of a block kind ("MOVE"), or its number for a value outside the list, as log
// lines show it.
inline std::string TypeName(BlockType type) {
  auto value = static_cast<std::int32_t>(type);
  std::string_view name = engine::EnumInfoOf<BlockType>().NameOf(value);
  return name.empty() ? std::to_string(value) : std::string(name);
}

// Whether a text is none, empty or white space only.
inline bool IsBlank(const std::optional<std::string>& text) {
  return !text ||
         std::all_of(text->begin(), text->end(), [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

}  // namespace quor
