/*
 * Converts answers and cached files to UTF-8 text. A download passes through Decoded twice, once
 * for the bytes to store and once for the asset, so both hold the same text. A cached file is read
 * with a size limit and decoded without a declared character set.
 */
#include "app/foundation/cache/AssetCacheText.h"

#include "app/foundation/cache/CachedFileBytes.h"
#include "app/foundation/cache/TextDecoding.h"
#include "engine/core/Exceptions.h"

namespace Lumard::Cache::Caches {

namespace {
// Texts are small; a larger cached file is damaged or not ours.
constexpr std::size_t kMaxTextBytes = platform::WebRequest::DefaultMaxBodyBytes;
}  // namespace

std::optional<std::string> AssetCacheText::Decoded(const platform::WebResponse& response) {
  const std::string charset = response.Charset().value_or("");
  std::optional<std::string> text = TextDecoding::ToUtf8(response.body, charset);
  if (!text)
    engine::Log::Warning("A downloaded text is not valid in its character set {}; it is not taken.",
                         charset.empty() ? "UTF-8" : charset);
  return text;
}

std::optional<std::vector<std::uint8_t>> AssetCacheText::BytesToStore(const platform::WebResponse& response) {
  std::optional<std::string> text = Decoded(response);
  // Without bytes to store, the base class reports a pre-caching as failed.
  if (!text) return std::nullopt;
  // The decoded text is kept, not the received body, because the file does not record the
  // character set the answer declared.
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

engine::Task<AssetCacheText::Asset> AssetCacheText::ExtractResultAsync(platform::WebResponse response) {
  std::optional<std::string> text = Decoded(response);
  return engine::Task<>::FromResult(text ? std::make_shared<std::string>(std::move(*text)) : Asset());
}

engine::Task<AssetCacheText::Asset> AssetCacheText::LoadCachedAssetAsync(std::string path) {
  return LoadCached(std::move(path));
}

engine::Task<AssetCacheText::Asset> AssetCacheText::LoadCached(std::string path) {
  std::vector<std::uint8_t> bytes = co_await CachedFileBytes::ReadAsync(path, kMaxTextBytes);
  std::optional<std::string> text = TextDecoding::FileTextToUtf8(bytes);
  // The base class catches this, drops the entry and asks the network.
  if (!text) throw engine::FormatException("The cached text " + path + " is not valid text.");
  co_return std::make_shared<std::string>(std::move(*text));
}

}  // namespace Lumard::Cache::Caches
