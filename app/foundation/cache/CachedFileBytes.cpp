/*
 * Turns a bounded file read into a worker job that owns its path, so nothing of the caller's has
 * to outlive the call.
 */
#include "app/foundation/cache/CachedFileBytes.h"

#include "app/foundation/cache/CacheWorker.h"
#include "engine/io/BoundedFile.h"

namespace Lumard::Cache {

engine::Task<std::vector<std::uint8_t>> CachedFileBytes::ReadAsync(std::string path, std::size_t limit) {
  return CacheWorker::Run<std::vector<std::uint8_t>>([path = std::move(path), limit] {
    const std::string text = engine::BoundedFile::ReadText(path, limit);
    return std::vector<std::uint8_t>(text.begin(), text.end());
  });
}

}  // namespace Lumard::Cache
