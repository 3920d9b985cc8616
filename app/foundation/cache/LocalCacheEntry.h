#pragma once

#include <memory>
#include <string>

#include "app/foundation/cache/AsyncSemaphore.h"
#include "engine/values/DateTime.h"

namespace Lumard::Cache::Data {

// One record of a cache folder's index: which URL a cached file was downloaded from, where it lies,
// when it was last asked for, and whether eviction may remove it.
struct LocalCacheEntry {
  // The URL the file was downloaded from; the entry's identity, compared by exact text.
  std::string originalUrl;
  // Absolute path of the cached file: the cache folder joined with the file's name.
  std::string cachePath;
  // Universal time of the entry's adding and of each lookup that found it.
  engine::DateTime lastAccessTime;
  // Pre-cached files are permanent: eviction never removes them and they do not count toward the maximum.
  bool permanent = false;
  // Held by whoever reads the file and by the entry's deletion; made fresh with every entry, also
  // with every entry read from the index, and never written to it.
  std::shared_ptr<AsyncSemaphore> accessSemaphore = std::make_shared<AsyncSemaphore>(1, 1);
};

}  // namespace Lumard::Cache::Data
