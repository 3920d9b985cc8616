/*
 * Decodes image bytes into textures and applies this cache's settings to them. Downloads and
 * cached files share Decode, which lets the codec's exceptions through; the two callers differ in
 * how they treat them.
 */
#include "app/foundation/cache/AssetCacheTexture2D.h"

#include "app/foundation/cache/CachedFileBytes.h"
#include "engine/graphics/ImageCodec.h"

namespace Lumard::Cache::Caches {

void AssetCacheTexture2D::UnloadAssetFromMemory(const Asset& asset) {
  if (asset) asset->Destroy();
}

AssetCacheTexture2D::Asset AssetCacheTexture2D::Decode(const std::vector<std::uint8_t>& bytes,
                                                       const std::string& name) const {
  Asset texture = engine::ImageCodec::Decode(bytes, name);
  // LinearTextures is virtual, so a derived cache changes the colour space without its own
  // decoding.
  texture->Linear(LinearTextures());
  texture->WrapMode(wrapMode);
  texture->AnisoLevel(anisoLevel);
  texture->FilterMode(filterMode);
  return texture;
}

engine::Task<AssetCacheTexture2D::Asset> AssetCacheTexture2D::ExtractResultAsync(platform::WebResponse response) {
  // Decoding finishes before the task is returned. A failure becomes a null asset here, which the
  // base class neither stores nor retries.
  try {
    return engine::Task<>::FromResult(Decode(response.body, "download"));
  } catch (const std::exception& e) {
    engine::Log::Warning("A downloaded image cannot be decoded: {}", e.what());
    return engine::Task<>::FromResult(Asset());
  }
}

engine::Task<AssetCacheTexture2D::Asset> AssetCacheTexture2D::LoadCachedAssetAsync(std::string path) {
  // The coroutine takes a shared pointer so that the cache and its settings outlive the wait for
  // the file.
  return LoadCached(std::static_pointer_cast<AssetCacheTexture2D>(shared_from_this()), std::move(path));
}

engine::Task<AssetCacheTexture2D::Asset> AssetCacheTexture2D::LoadCached(std::shared_ptr<AssetCacheTexture2D> self,
                                                                         std::string path) {
  std::vector<std::uint8_t> bytes = co_await CachedFileBytes::ReadAsync(path, engine::ImageCodec::MaxFileBytes);
  co_return self->Decode(bytes, path);  // a FormatException drops the cached file
}

}  // namespace Lumard::Cache::Caches
