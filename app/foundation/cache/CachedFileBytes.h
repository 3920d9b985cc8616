#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/async/Task.h"

namespace Lumard::Cache {

// Reads cached files whole on the cache's worker.
class CachedFileBytes {
 public:
  CachedFileBytes() = delete;
  // The bytes of the file, read on the worker; faults with the file system's error or a
  // FormatException when the file holds more than `limit` bytes. Main thread.
  static engine::Task<std::vector<std::uint8_t>> ReadAsync(std::string path, std::size_t limit);
};

}  // namespace Lumard::Cache
