/*
 * Turns downloaded bytes or a cached file into an audio clip on the cache's worker. Both paths end
 * in DecodeFile, which throws when the decoder gives no clip. A download turns that failure into a
 * null clip, while a cached file lets it reach the base class, which drops the entry and fetches
 * again.
 */
#include "app/foundation/cache/AssetCacheAudioClip.h"

#include <filesystem>

#include "app/foundation/cache/CacheFileName.h"
#include "app/foundation/cache/CacheWorker.h"
#include "engine/core/Exceptions.h"
#include "engine/io/AtomicFile.h"
#include "platform/media/AudioFileDecoder.h"

namespace Lumard::Cache::Caches {

namespace {

std::shared_ptr<engine::AudioClip> DecodeFile(const std::filesystem::path& path) {
  platform::AudioFileDecoder::Result result = platform::AudioFileDecoder::Load(path);
  if (!result.clip) throw engine::FormatException("The sound " + path.string() + " cannot be decoded: " + result.error);
  return result.clip;
}

}  // namespace

engine::Task<AssetCacheAudioClip::Asset> AssetCacheAudioClip::ExtractResultAsync(platform::WebResponse response) {
  auto* folders = platform::Services::Find<platform::IAppFolders>();
  const std::filesystem::path folder = folders ? folders->TemporaryFolder() : std::filesystem::temp_directory_path();
  // The decoder reads files: the download goes through a temporary file of our own name.
  return CacheWorker::Run<Asset>([body = std::move(response.body), folder]() -> Asset {
    const std::filesystem::path file = folder / ("download-" + Data::CacheFileName::NewRandom());
    try {
      engine::AtomicFile::Write(file, std::span<const std::uint8_t>(body));
      Asset clip = DecodeFile(file);
      std::error_code ignored;
      // The error_code overload does not throw, so a failed removal cannot cost the decoded clip.
      std::filesystem::remove(file, ignored);
      return clip;
    } catch (...) {
      std::error_code ignored;
      std::filesystem::remove(file, ignored);
      return nullptr;  // no clip: the download is not stored
    }
  });
}

engine::Task<AssetCacheAudioClip::Asset> AssetCacheAudioClip::LoadCachedAssetAsync(std::string path) {
  return CacheWorker::Run<Asset>([path = std::move(path)] { return DecodeFile(path); });
}

}  // namespace Lumard::Cache::Caches
