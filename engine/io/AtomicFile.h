#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace engine {

// Whole-file writes that a crash cannot tear: the new content goes to a temporary file in the same
// folder, is flushed to the disk, and is then renamed over the old file, so a reader sees the old
// file or the new one and never a part.
//
// A temporary file is named after its target with ".tmp-" and 16 random hexadecimal digits, created
// exclusively (a name that exists already is drawn again), and locked by its writer while it lives.
// A crash leaves it behind; a store removes such leftovers when it opens its folder.
class AtomicFile {
 public:
  // How many names a write draws before it gives up when every one of them exists already.
  static constexpr int kNameAttempts = 16;

  // Replaces the file at path with these bytes; the folder must exist. Throws
  // std::filesystem::filesystem_error when the file system refuses, leaving the old file as it was.
  static void Write(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
  // The same for text, written as its bytes.
  static void Write(const std::filesystem::path& path, std::string_view text);

  // Removes the temporary files that writers which died left directly in this folder (also those of
  // the older "<name>.tmp-<process>-<count>" form). A temporary file that a live writer still holds,
  // or that was written in the last two seconds, is left alone. Returns how many were removed; a
  // folder that cannot be listed removes nothing. Never throws.
  static int RemoveStaleTemporaryFiles(const std::filesystem::path& folder);

  // Whether a file name is one of a temporary file of this class.
  static bool IsTemporaryName(std::string_view fileName);

  // For tests: replaces the random source of temporary names (an empty function restores it), so
  // that a clash of names can be provoked.
  static void UseNameSource(std::function<std::uint64_t()> source);
};

}  // namespace engine
