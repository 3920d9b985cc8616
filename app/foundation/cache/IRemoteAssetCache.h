#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/async/Task.h"

namespace Lumard::Cache::Interfaces {

// One cache of remote assets of one type, as the registry sees it.
class IRemoteAssetCache {
 public:
  virtual ~IRemoteAssetCache() = default;

  // The asset type the cache holds.
  virtual std::type_index CacheType() const = 0;
  // Names the variant among caches of one asset type; empty for the plain one.
  virtual std::string CacheTypeVariant() const = 0;
  // Takes the memory maximum (0 or less: no limit) and the file maximum (0 or less: no file cache)
  // and opens the file cache when there is one.
  virtual void Initialize(std::int32_t maxCachedAssets, std::int32_t maxLocalCacheFiles) = 0;
  // Writes the file cache's index, when there is a file cache. Throws what the file system throws.
  virtual void SaveLocalCache() = 0;
  // Unloads every asset in memory; the files on disk stay.
  virtual void UnloadAll() = 0;
};

// The typed side of a cache (the system's IRemoteAssetCache<T>): assets are shared handles, none
// standing for no asset.
template <class T>
class IRemoteAssetCacheOf : public IRemoteAssetCache {
 public:
  // The asset of the URL from memory, the file cache or the network (the network first with
  // alwaysTryRemote); none when it cannot be had. Never faults. Main thread.
  virtual engine::Task<std::shared_ptr<T>> GetAssetAsync(std::string url, bool alwaysTryRemote = false) = 0;
  // Downloads the URL into the file cache as a permanent file, without loading it; true when it is
  // there (or no file cache is in use), false once the last of `retries` further tries failed.
  virtual engine::Task<bool> PrecacheFileAsync(std::string url, int retries = 2) = 0;
};

}  // namespace Lumard::Cache::Interfaces
