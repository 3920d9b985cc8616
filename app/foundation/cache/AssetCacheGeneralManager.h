#pragma once

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/foundation/cache/CacheRegistry.h"
#include "app/foundation/cache/IRemoteAssetCache.h"
#include "app/foundation/cache/RemoteCacheDefinition.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"

namespace Lumard::Cache {

// The registry component of the remote-asset caches: at creation it registers the caches of its
// definitions (once per type and variant in the context), then becomes the one live instance and
// survives scene loads, or, when an instance lives already, destroys its object. The live instance
// saves every file index each time the app is paused or resumed; every index is saved again when
// the app quits. Callers reach the caches through the static operations.
class AssetCacheGeneralManager : public engine::Component {
 public:
  struct Fields {
    std::vector<RemoteCacheDefinition> cacheDefinitions;
  };
  Fields fields;

  // The asset of the URL from the cache of T and the variant (the empty text: the plain cache; no
  // variant: the cache registered first); none when no such cache is registered.
  template <class T>
  static engine::Task<std::shared_ptr<T>> GetAssetAsync(std::string url, std::optional<std::string> cacheVariant = "",
                                                        bool alwaysTryRemote = false) {
    if (auto* cache = GetCorrectCache<T>(cacheVariant)) return cache->GetAssetAsync(std::move(url), alwaysTryRemote);
    return engine::Task<>::FromResult(std::shared_ptr<T>());
  }
  // Pre-caches the URL through the found cache with two retries; false when no cache is found.
  template <class T>
  static engine::Task<bool> PrecacheAssetAsync(std::string url, std::optional<std::string> cacheVariant = "") {
    if (auto* cache = GetCorrectCache<T>(cacheVariant)) return cache->PrecacheFileAsync(std::move(url), 2);
    return engine::Task<>::FromResult(false);
  }
  // Unloads every asset in memory of the found cache (its files stay); nothing when none is found.
  template <class T>
  static void ClearCache(std::optional<std::string> cacheVariant = "") {
    if (auto* cache = GetCorrectCache<T>(cacheVariant)) cache->UnloadAll();
  }
  // The cache of T and the variant, or null.
  template <class T>
  static Interfaces::IRemoteAssetCacheOf<T>* GetCorrectCache(const std::optional<std::string>& cacheVariant) {
    CacheRegistry* registry = CacheRegistry::Find();
    if (!registry) return nullptr;
    return dynamic_cast<Interfaces::IRemoteAssetCacheOf<T>*>(registry->Find(typeid(T), cacheVariant));
  }

  // The live registry instance, or null.
  static AssetCacheGeneralManager* Instance();

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  // Each pause or resume: the live instance saves every index.
  void OnAppPause(bool paused) override;
};

}  // namespace Lumard::Cache
