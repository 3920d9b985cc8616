#pragma once

#include <cstdint>
#include <memory>

#include "app/foundation/cache/IRemoteAssetCache.h"

namespace Lumard::Cache {

// One cache the registry registers, with its maxima (editor data).
struct RemoteCacheDefinition {
  // The cache: one of the variants (audio, text, texture, linear texture).
  std::shared_ptr<Interfaces::IRemoteAssetCache> remoteAssetCache;
  // The most assets kept in memory; 0 or less keeps every asset.
  std::int32_t maxCachedAssets = 0;
  // The most non-permanent files kept on disk; 0 or less: no file cache.
  std::int32_t maxLocalCacheFiles = 0;
};

}  // namespace Lumard::Cache
