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
  static constexpr std::size_t MaxBytes = std::size_t{16} * 1024 * 1024;
  static constexpr std::size_t MaxEntries = 100'000;

  // The index text of these entries in list order; "[]" for none. Throws engine::ArgumentException,
  // before producing any text, when a URL or path is not valid UTF-8.
  static std::string Write(const std::vector<LocalCacheEntry>& entries);
  // The entries of an index text in the file's order, each with a fresh semaphore. Strict: throws
  // engine::FormatException naming the fault when the text is longer than MaxBytes or is not one JSON
  // array of at most MaxEntries elements. An element that is not an object with exactly the four
  // members (a text URL and path, a date-time with offset, a true or false flag) is left out alone,
  // and its description ("entry 3 has ...", counting every element from 0) goes to `dropped`.
  static std::vector<LocalCacheEntry> Read(std::string_view text, std::vector<std::string>* dropped = nullptr);
};

}  // namespace Lumard::Cache::Data
