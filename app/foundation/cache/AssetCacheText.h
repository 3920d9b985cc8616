#pragma once

#include <string>

#include "app/foundation/cache/AssetCacheBase.h"

namespace Lumard::Cache::Caches {

// The cache of texts, in the folder "textCache". A download is decoded by the character set its
// answer declares (UTF-8 when it declares none) and stored as UTF-8, so a cached text reads back the
// same as the download; cached files are read on the worker as UTF-8 (UTF-16 when a byte-order mark
// says so). Bytes that are not valid text in their set make no text and are not stored.
class AssetCacheText : public AssetCacheBase<std::string> {
 protected:
  std::string localCacheRelativePath() const override { return "textCache"; }
  void UnloadAssetFromMemory(const Asset& asset) override { (void)asset; }
  engine::Task<Asset> ExtractResultAsync(platform::WebResponse response) override;
  engine::Task<Asset> LoadCachedAssetAsync(std::string path) override;
  std::optional<std::vector<std::uint8_t>> BytesToStore(const platform::WebResponse& response) override;

 private:
  static engine::Task<Asset> LoadCached(std::string path);
  static std::optional<std::string> Decoded(const platform::WebResponse& response);
};

}  // namespace Lumard::Cache::Caches
