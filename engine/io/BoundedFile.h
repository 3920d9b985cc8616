#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Whole-file reads with a bound, for files whose content comes from outside the program's control.
class BoundedFile {
 public:
  // The bytes of the file at path, which must hold at most `limit` of them. Throws
  // std::filesystem::filesystem_error when the file cannot be opened or read, and FormatException
  // when it is longer than the limit, without reading further.
  static std::string ReadText(const std::filesystem::path& path, std::size_t limit);
};

}  // namespace engine
