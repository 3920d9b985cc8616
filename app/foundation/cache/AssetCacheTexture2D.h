#pragma once

#include <string>

#include "app/foundation/cache/AssetCacheBase.h"
#include "engine/graphics/Texture.h"

namespace Lumard::Cache::Caches {

// The cache of 2D textures in sRGB colour space, in the folder "imageCache". Downloads and cached
// files are decoded as PNG or JPEG on the main thread (cached files are read on the worker first);
// bytes that are no image make no texture. Every texture gets the cache's wrap mode, anisotropic
// level and filter; unloading destroys it.
class AssetCacheTexture2D : public AssetCacheBase<engine::Texture> {
 public:
  AssetCacheTexture2D() = default;

  engine::TextureWrapMode wrapMode = engine::TextureWrapMode::Repeat;
  int anisoLevel = 8;
  engine::FilterMode filterMode = engine::FilterMode::Trilinear;

 protected:
  std::string localCacheRelativePath() const override { return "imageCache"; }
  void UnloadAssetFromMemory(const Asset& asset) override;
  engine::Task<Asset> ExtractResultAsync(platform::WebResponse response) override;
  engine::Task<Asset> LoadCachedAssetAsync(std::string path) override;
  // Whether the textures are in linear colour space.
  virtual bool LinearTextures() const { return false; }

 private:
  static engine::Task<Asset> LoadCached(std::shared_ptr<AssetCacheTexture2D> self, std::string path);
  // The texture of the bytes with the settings applied; throws FormatException for no image.
  Asset Decode(const std::vector<std::uint8_t>& bytes, const std::string& name) const;
};

}  // namespace Lumard::Cache::Caches
