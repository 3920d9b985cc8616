#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/robot/useraction/UserActionStripped.h"

namespace quor {

// The index of stored user actions, "UserActionsIds.json": a JSON array with one entry per action in
// index order, each with "Id", "Name" (null when absent) and "Index".
class UserActionIndexFile {
 public:
  static constexpr std::string_view FileName = "UserActionsIds.json";

  // The index text: keys in the order Id, Name, Index, two spaces per level; an empty index is "[]".
  // Throws ArgumentException, before producing any text, when an id or name is not UTF-8.
  static std::string Write(const std::vector<UserActionStripped>& entries);
  // The entries of an index text in any JSON layout and key order. Throws engine::FormatException when
  // the text is not JSON, not an array of objects, or an entry lacks a text "Id" or has a "Name" that is
  // neither text nor null or an "Index" that is not a 32-bit integer.
  static std::vector<UserActionStripped> Read(std::string_view json);
};

}  // namespace quor
