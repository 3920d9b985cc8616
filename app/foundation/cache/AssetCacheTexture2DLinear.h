#pragma once

#include <string>

#include "app/foundation/cache/AssetCacheTexture2D.h"

namespace Lumard::Cache::Caches {

// The cache of 2D textures in linear colour space, the variant "linear", in the folder
// "linearImageCache", with an anisotropic level of 4.
class AssetCacheTexture2DLinear : public AssetCacheTexture2D {
 public:
  AssetCacheTexture2DLinear() { anisoLevel = 4; }

  std::string CacheTypeVariant() const override { return "linear"; }

 protected:
  std::string localCacheRelativePath() const override { return "linearImageCache"; }
  bool LinearTextures() const override { return true; }
};

}  // namespace Lumard::Cache::Caches
