#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "app/foundation/cache/CacheUrl.h"
#include "app/foundation/cache/IRemoteAssetCache.h"
#include "app/foundation/cache/LocalCacheList.h"
#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"
#include "platform/net/IWebRequests.h"

namespace Lumard::Cache::Caches {

// The cache of one kind of asset fetched by URL. It keeps loaded assets in memory up to a maximum,
// unloading the least recently requested to make room; concurrent requests for one URL share one
// fetch; a URL is served from the file cache before the network (unless the caller asks for the
// network first), each whole, successful download is stored in the file cache, and pre-caching
// stores files permanently without loading them. Variants say how a response or a cached file
// becomes an asset and how an asset is released.
//
// Failures never leave a request hanging: a fetch whose cached file, download, conversion or storing
// fails completes with none (and its URL leaves the fetches in flight), a cached file that no longer loads
// is dropped from the file cache and fetched again, and nothing that failed is stored. The cache owns
// the assets in memory: unloading destroys them, and views that still hold one draw nothing.
//
// Main thread only; cached files are read on the cache's worker.
template <class T>
class AssetCacheBase : public Interfaces::IRemoteAssetCacheOf<T>,
                       public std::enable_shared_from_this<AssetCacheBase<T>> {
 public:
  using Asset = std::shared_ptr<T>;

  std::type_index CacheType() const final { return typeid(T); }
  std::string CacheTypeVariant() const override { return {}; }

  void Initialize(std::int32_t maxCachedAssets, std::int32_t maxLocalCacheFiles) override {
    _maxCachedAssets = maxCachedAssets;
    _maxLocalCacheFiles = maxLocalCacheFiles;
    if (useLocalCache()) localCache = std::make_unique<Data::LocalCacheList>(localCacheFullPath(), maxLocalCacheFiles);
  }
  void SaveLocalCache() final {
    if (useLocalCache() && localCache) localCache->SaveDbFile();
  }

  engine::Task<Asset> GetAssetAsync(std::string url, bool alwaysTryRemote = false) final {
    return Get(this->shared_from_this(), std::move(url), alwaysTryRemote);
  }
  engine::Task<bool> PrecacheFileAsync(std::string url, int retries = 2) final {
    return Precache(this->shared_from_this(), std::move(url), retries);
  }

  // Unloads the URL's asset; false for a blank URL or one not in memory.
  virtual bool UnloadAsset(const std::string& url) {
    if (CacheUrl::IsBlank(url)) return false;
    auto it = availableAssets.find(url);
    if (it == availableAssets.end()) return false;
    Asset asset = it->second;
    availableAssets.erase(it);
    assetRequestTimes.erase(url);
    UnloadAssetFromMemory(asset);
    return true;
  }
  void UnloadAll() override {
    std::vector<std::string> urls;
    for (const auto& [url, asset] : availableAssets) urls.push_back(url);
    for (const std::string& url : urls) UnloadAsset(url);
  }

  // Whether the URL's asset is in memory, and how many are (for views and tests).
  bool IsInMemory(const std::string& url) const { return availableAssets.count(url) != 0; }
  std::size_t AssetsInMemory() const { return availableAssets.size(); }
  // Whether a fetch of the URL is in flight.
  bool IsGetting(const std::string& url) const { return alreadyGetting.count(url) != 0; }
  // The file cache, or null when none is in use.
  Data::LocalCacheList* LocalCache() const { return localCache.get(); }

 protected:
  // NOLINTBEGIN(readability-identifier-naming): the system's own names, kept verbatim.
  // The name of the cache folder in the app's data folder.
  virtual std::string localCacheRelativePath() const = 0;
  virtual std::string localCacheFullPath() const {
    auto* folders = platform::Services::Find<platform::IAppFolders>();
    return ((folders ? folders->DataFolder() : std::filesystem::temp_directory_path()) / localCacheRelativePath())
        .string();
  }
  virtual bool isLocalCacheEnabled() const { return true; }
  // NOLINTEND(readability-identifier-naming)

  // Releases an asset that leaves memory.
  virtual void UnloadAssetFromMemory(const Asset& asset) = 0;
  // The request for the URL: a plain GET.
  virtual platform::WebRequest GetWebRequest(const std::string& url) { return platform::WebRequest::Get(url); }
  // The asset of a whole, successful answer; none when its bytes make none.
  virtual engine::Task<Asset> ExtractResultAsync(platform::WebResponse response) = 0;
  // The asset of a cached file; none (or an exception) when the file makes none.
  virtual engine::Task<Asset> LoadCachedAssetAsync(std::string path) = 0;
  // The bytes the file cache keeps of a successful answer: the body as received; none keeps nothing.
  virtual std::optional<std::vector<std::uint8_t>> BytesToStore(const platform::WebResponse& response) {
    return response.body;
  }

  std::int32_t _maxCachedAssets = 0;
  std::int32_t _maxLocalCacheFiles = 0;
  std::unique_ptr<Data::LocalCacheList> localCache;

 private:
  using Self = std::shared_ptr<AssetCacheBase>;
  // When a URL was last requested: the frame's game time, then a running count that orders requests
  // of one frame.
  struct RequestTime {
    float time = 0;
    std::uint64_t order = 0;
  };

  // NOLINTNEXTLINE(readability-identifier-naming): the system's own name.
  bool useLocalCache() const { return isLocalCacheEnabled() && _maxLocalCacheFiles > 0; }
  RequestTime Now() { return {static_cast<float>(engine::Time::TimeSinceStart()), ++requestCount_}; }

  static engine::Task<Asset> Get(Self self, std::string url, bool alwaysTryRemote) {
    if (CacheUrl::IsBlank(url)) co_return nullptr;
    if (alwaysTryRemote) co_return co_await GetAssetAsyncTryUpdate(self, url);
    if (auto it = self->availableAssets.find(url); it != self->availableAssets.end()) {
      self->assetRequestTimes[url] = self->Now();
      co_return it->second;
    }
    if (auto it = self->alreadyGetting.find(url); it != self->alreadyGetting.end()) {
      engine::Task<Asset> shared = it->second.Task();
      co_return co_await shared;
    }
    Asset asset = co_await StartFetch(self, url, false);
    if (!asset) co_return nullptr;
    self->AddAssetToAvailable(url, asset);
    co_return self->availableAssets[url];
  }

  static engine::Task<Asset> GetAssetAsyncTryUpdate(Self self, std::string url) {
    if (CacheUrl::IsBlank(url)) co_return nullptr;
    Asset fallback;
    if (auto it = self->availableAssets.find(url); it != self->availableAssets.end()) {
      self->assetRequestTimes[url] = self->Now();
      fallback = it->second;
    }
    if (auto it = self->alreadyGetting.find(url); it != self->alreadyGetting.end()) {
      engine::Task<Asset> shared = it->second.Task();
      co_return co_await shared;
    }
    Asset asset = co_await StartFetch(self, url, true);
    if (!asset) co_return fallback;
    self->AddAssetToAvailable(url, asset);
    co_return self->availableAssets[url];
  }

  // Enters a fetch of the URL in flight, runs it and takes it out again once it completed, however.
  static engine::Task<Asset> StartFetch(Self self, std::string url, bool alwaysTryRemote) {
    engine::TaskCompletionSource<Asset> source;
    self->alreadyGetting.emplace(url, source);
    doGetAssetAsync(self, url, source, 0, alwaysTryRemote).Forget();
    Asset asset = co_await source.Task();
    self->alreadyGetting.erase(url);
    co_return asset;
  }

  void AddAssetToAvailable(const std::string& url, const Asset& asset) {
    if (auto it = availableAssets.find(url); it != availableAssets.end()) {
      it->second = asset;  // the replaced asset may still be shown; it is not unloaded
      assetRequestTimes[url] = Now();
      return;
    }
    if (_maxCachedAssets > 0 && static_cast<std::int64_t>(assetRequestTimes.size()) >= _maxCachedAssets) {
      auto oldest = assetRequestTimes.begin();
      for (auto it = assetRequestTimes.begin(); it != assetRequestTimes.end(); ++it)
        if (it->second.time < oldest->second.time ||
            (it->second.time == oldest->second.time && it->second.order < oldest->second.order))
          oldest = it;
      const std::string evicted = oldest->first;
      UnloadAsset(evicted);
    }
    availableAssets[url] = asset;
    assetRequestTimes[url] = Now();
  }

  // NOLINTNEXTLINE(readability-identifier-naming): the system's own name.
  static engine::Task<void> doGetAssetAsync(Self self, std::string url, engine::TaskCompletionSource<Asset> task,
                                            int retries, bool alwaysTryRemote) {
    try {
      if (!alwaysTryRemote && self->useLocalCache() && self->localCache) {
        if (std::optional<Asset> cached = co_await ReadCached(self, url)) {
          task.TrySetResult(*cached);
          co_return;
        }
      }
      if (retries < 0) {
        task.TrySetResult(nullptr);
        co_return;
      }
      auto* web = platform::Services::Find<platform::IWebRequests>();
      if (!web) {
        engine::Log::Error("No web-request service is registered; {} cannot be fetched.", url);
        task.TrySetResult(nullptr);
        co_return;
      }
      platform::WebResponse response = co_await web->Send(self->GetWebRequest(url));
      if (response.Succeeded()) {
        std::optional<std::vector<std::uint8_t>> stored = self->BytesToStore(response);
        Asset asset = co_await self->ExtractResultAsync(std::move(response));
        if (!asset) engine::Log::Warning("The download of {} makes no asset; nothing is cached.", url);
        if (asset && self->useLocalCache() && self->localCache && stored) {
          std::string failure;
          try {
            co_await self->localCache->AddToCacheAsync(url, std::move(*stored), false);
          } catch (const std::exception& e) {
            failure = e.what();
          }
          if (!failure.empty()) {
            // A fetch completes with an asset only once it is in the file cache: a disk that takes no
            // file gives none, the same as a failed download, and the next request tries again.
            engine::Log::Warning("The download of {} could not be stored in the cache: {}", url, failure);
            self->UnloadAssetFromMemory(asset);
            asset = nullptr;
          }
        }
        task.TrySetResult(asset);
        co_return;
      }
      if (retries > 0) {
        co_await engine::Task<>::NextFrame();
        doGetAssetAsync(self, url, task, retries - 1, alwaysTryRemote).Forget();
        co_return;
      }
      if (alwaysTryRemote) {
        doGetAssetAsync(self, url, task, -1, false).Forget();
        co_return;
      }
      task.TrySetResult(nullptr);
    } catch (const std::exception& e) {
      engine::Log::Error("Fetching {} failed: {}", url, e.what());
      task.TrySetResult(nullptr);
    }
  }

  // The asset of the URL's cached file; nothing when the URL is not on disk or its file is gone or
  // no longer loads (then its entry is dropped, so the network is asked and a new download stored).
  static engine::Task<std::optional<Asset>> ReadCached(Self self, std::string url) {
    std::shared_ptr<Data::AsyncSemaphore> semaphore;
    std::optional<std::string> path = self->localCache->GetCachedPath(url, semaphore);
    if (!path) co_return std::nullopt;
    co_await semaphore->WaitAsync();
    std::error_code error;
    const bool exists = std::filesystem::is_regular_file(*path, error);
    Asset asset;
    std::string failure;
    if (exists) {
      try {
        asset = co_await self->LoadCachedAssetAsync(*path);
      } catch (const std::exception& e) {
        failure = e.what();
      }
    }
    semaphore->Release();
    if (!exists) co_return std::nullopt;
    if (asset) co_return asset;
    engine::Log::Warning("The cached file of {} does not load{}{}; it is dropped and fetched again.", url,
                         failure.empty() ? "" : ": ", failure);
    co_await self->localCache->RemoveEntryAsync(url);
    co_return std::nullopt;
  }

  static engine::Task<bool> Precache(Self self, std::string url, int retries) {
    if (!self->useLocalCache() || !self->localCache || CacheUrl::IsBlank(url) || self->localCache->HasCachedFile(url))
      co_return true;
    auto* web = platform::Services::Find<platform::IWebRequests>();
    if (!web) {
      engine::Log::Error("No web-request service is registered; {} cannot be pre-cached.", url);
      co_return false;
    }
    platform::WebResponse response = co_await web->Send(self->GetWebRequest(url));
    if (!response.Succeeded()) {
      if (retries > 0) co_return co_await Precache(self, url, retries - 1);
      co_return false;
    }
    std::optional<std::vector<std::uint8_t>> stored = self->BytesToStore(response);
    if (!stored) {
      engine::Log::Warning("The download of {} cannot be read; it is not pre-cached.", url);
      co_return false;
    }
    try {
      co_await self->localCache->AddToCacheAsync(url, std::move(*stored), true);
    } catch (const std::exception& e) {
      engine::Log::Warning("The download of {} could not be pre-cached: {}", url, e.what());
      co_return false;
    }
    co_return true;
  }

  // NOLINTBEGIN(readability-identifier-naming): the system's own names, kept verbatim.
  std::map<std::string, Asset> availableAssets;
  std::map<std::string, engine::TaskCompletionSource<Asset>> alreadyGetting;
  std::map<std::string, RequestTime> assetRequestTimes;
  // NOLINTEND(readability-identifier-naming)
  std::uint64_t requestCount_ = 0;
};

}  // namespace Lumard::Cache::Caches
