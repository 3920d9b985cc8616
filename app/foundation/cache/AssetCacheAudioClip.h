#pragma once

#include <string>

#include "app/foundation/cache/AssetCacheBase.h"
#include "engine/audio/AudioClip.h"

namespace Lumard::Cache::Caches {

// The cache of audio clips (MPEG audio and whatever else the decoder reads), in the folder
// "audioCache". Downloads and cached files are decoded on the worker; a cached file is read from its
// path directly, never through a URL made of it. Unloading destroys the clip.
class AssetCacheAudioClip : public AssetCacheBase<engine::AudioClip> {
 protected:
  std::string localCacheRelativePath() const override { return "audioCache"; }
  void UnloadAssetFromMemory(const Asset& asset) override {
    if (asset) asset->Destroy();
  }
  engine::Task<Asset> ExtractResultAsync(platform::WebResponse response) override;
  engine::Task<Asset> LoadCachedAssetAsync(std::string path) override;
};

}  // namespace Lumard::Cache::Caches
