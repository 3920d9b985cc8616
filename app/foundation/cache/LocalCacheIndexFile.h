#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "app/foundation/cache/LocalCacheEntry.h"

namespace Lumard::Cache::Data {

// The text of a cache folder's index "cachedb": one compact JSON array (no indentation, line breaks or
// spaces), one object per entry with "originalUrl", "cachePath", "lastAccessTime" and "permanent" in
// this order; the time is an ISO 8601 date-time with the offset +00:00.
class LocalCacheIndexFile {
 public:
  // The most bytes and entries a reader accepts: far beyond any real index, and small enough that a
  // damaged or hostile file cannot exhaust memory.
  static constexpr std::size_t MaxBytes = 16 * 1024 * 1024;
  static constexpr std::size_t MaxEntries = 100'000;

  // The index text of these entries in list order; "[]" for none. Throws engine::ArgumentException,
  // before producing any text, when a URL or path is not valid UTF-8.
  static std::string Write(const std::vector<LocalCacheEntry>& entries);
  // The entries of an index text in the file's order, each with a fresh semaphore. Strict: throws
  // engine::FormatException naming the fault when the text is longer than MaxBytes, is not one JSON
  // array of at most MaxEntries objects, or an object does not have exactly the four members with a
  // text URL and path, a date-time with offset, and a true or false flag.
  static std::vector<LocalCacheEntry> Read(std::string_view text);
};

}  // namespace Lumard::Cache::Data
