#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "app/foundation/cache/IRemoteAssetCache.h"
#include "app/foundation/cache/RemoteCacheDefinition.h"

namespace Lumard::Cache {

// Every registered cache of the runtime context, by asset type in the order the types were first
// registered and, within a type, in registration order. Made with the first registration and kept
// to the end of the context, when every index is saved once more (the app quitting).
class CacheRegistry {
 public:
  CacheRegistry();
  ~CacheRegistry() = default;
  CacheRegistry(const CacheRegistry&) = delete;
  CacheRegistry& operator=(const CacheRegistry&) = delete;

  // The registry of the current context, made on first use.
  static CacheRegistry& Current();
  // The registry of the current context when one was made, else null.
  static CacheRegistry* Find();

  // Initialises and registers the definition's cache, unless a cache of its type and variant is
  // registered already (then false, and the new cache is neither initialised nor kept). A
  // definition without a cache is refused with a log line.
  bool Register(const RemoteCacheDefinition& definition);
  // The first cache of the type whose variant equals `variant`; with no variant, the first of the
  // type; null when there is none.
  Interfaces::IRemoteAssetCache* Find(std::type_index type, const std::optional<std::string>& variant) const;
  // Writes every cache's index, each on its own: a cache whose index cannot be written is logged and
  // the others are still saved. Returns how many failed.
  int SaveAll();

 private:
  std::vector<std::pair<std::type_index, std::vector<std::shared_ptr<Interfaces::IRemoteAssetCache>>>> caches_;
};

}  // namespace Lumard::Cache
