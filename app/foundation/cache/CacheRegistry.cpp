/*
 * Holds the caches in nested lists, one inner list per asset type, and searches both linearly.
 * Register shares ownership of a definition's cache, while the lookup by type hands out a bare
 * pointer that the registry's share keeps alive. The registry itself lives in the runtime
 * context's store, and its constructor hooks the context's ending to SaveAll. No lock guards the
 * lists, so registering must not overlap with lookups or saves on another thread.
 */
#include "app/foundation/cache/CacheRegistry.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"

namespace Lumard::Cache {

CacheRegistry::CacheRegistry() {
  // The app quitting ends the context: what was downloaded since the last pause is indexed, so the
  // next start keeps those files instead of reconciling them away.
  if (auto* context = engine::RuntimeContext::TryCurrent())
    context->AddEndingHook([] {
      // Looks the registry up again instead of capturing it, so the hook does nothing when the
      // store no longer has one.
      if (CacheRegistry* registry = Find()) registry->SaveAll();
    });
}

CacheRegistry& CacheRegistry::Current() { return engine::RuntimeContext::Current().Store().Get<CacheRegistry>(); }

CacheRegistry* CacheRegistry::Find() {
  auto* context = engine::RuntimeContext::TryCurrent();
  return context ? context->Store().Find<CacheRegistry>() : nullptr;
}

bool CacheRegistry::Register(const RemoteCacheDefinition& definition) {
  if (!definition.remoteAssetCache) {
    engine::Log::Warning("A cache definition names no cache; it is skipped.");
    return false;
  }
  Interfaces::IRemoteAssetCache& cache = *definition.remoteAssetCache;
  const std::type_index type = cache.CacheType();
  auto list = std::find_if(caches_.begin(), caches_.end(), [&](const auto& entry) { return entry.first == type; });
  if (list == caches_.end()) {
    caches_.emplace_back(type, std::vector<std::shared_ptr<Interfaces::IRemoteAssetCache>>{});
    list = std::prev(caches_.end());
  }
  for (const auto& existing : list->second)
    if (existing->CacheTypeVariant() == cache.CacheTypeVariant()) return false;
  // Runs before the cache is added: if it throws, the cache stays unregistered and lookups cannot
  // return it half set up.
  cache.Initialize(definition.maxCachedAssets, definition.maxLocalCacheFiles);
  list->second.push_back(definition.remoteAssetCache);
  return true;
}

Interfaces::IRemoteAssetCache* CacheRegistry::Find(std::type_index type,
                                                   const std::optional<std::string>& variant) const {
  for (const auto& [listType, list] : caches_) {
    if (listType != type) continue;
    // An absent variant matches whichever cache comes first, whereas an empty string matches only
    // a cache whose variant is empty.
    for (const auto& cache : list)
      if (!variant || cache->CacheTypeVariant() == *variant) return cache.get();
    return nullptr;
  }
  return nullptr;
}

int CacheRegistry::SaveAll() {
  int failed = 0;
  for (const auto& [type, list] : caches_) {
    for (const auto& cache : list) {
      try {
        cache->SaveLocalCache();
      } catch (const std::exception& e) {
        ++failed;
        engine::Log::Error("The index of a cache could not be saved: {}", e.what());
      }
    }
  }
  return failed;
}

}  // namespace Lumard::Cache
