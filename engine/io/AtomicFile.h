#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace engine {

// Whole-file writes that a crash cannot tear: the new content goes to a temporary file in the same
// folder, is flushed to the disk, and is then renamed over the old file, so a reader sees the old
// file or the new one and never a part.
class AtomicFile {
 public:
  // Replaces the file at path with these bytes; the folder must exist. Throws
  // std::filesystem::filesystem_error when the file system refuses, leaving the old file as it was.
  static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
  // The same for text, written as its bytes.
  static void Write(const std::filesystem::path& path, std::string_view text);
};

}  // namespace engine
