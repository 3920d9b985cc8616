#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quor {

// A language's string table: key to text, keys compared exactly.
using LanguageStrings = std::unordered_map<std::string, std::string>;

// The reader of string tables, one flat JSON object whose members map a key to its text. It is
// strict: the top must be an object, every value must be a text, and no key may appear twice.
class LanguageTable {
 public:
  // Tables are a few thousand short texts; anything far larger is not a table.
  static constexpr std::size_t MaxFileBytes = 4u << 20;

  // The table in `json`; throws engine::FormatException saying what is wrong.
  static LanguageStrings Parse(std::string_view json);
  // The table in the file at path; throws engine::FormatException for a bad table or a file that is
  // too long, and std::filesystem::filesystem_error for a file that cannot be read.
  static LanguageStrings Read(const std::filesystem::path& path);
};

}  // namespace quor
