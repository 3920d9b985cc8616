/*
 * A sprite request runs through three steps: the path is checked, the bytes are awaited from the
 * file cache, and the image is decoded. Path and read failures become fields of the response
 * instead of exceptions, and GetSprite turns these and decoding errors into null.
 */
#include "app/foundation/misc/WebRequestHelper.h"

#include "app/foundation/cache/CachedFileBytes.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/graphics/ImageCodec.h"
#include "platform/Services.h"
#include "platform/files/IAppFolders.h"
#include "platform/net/WebRequest.h"

namespace quor {

std::filesystem::path WebRequestHelper::GetSharedAssetsPath(const std::string& path) {
  const std::filesystem::path relative(path);
  // On Windows "C:logo.png" is not absolute but has a root name, and joining it could drop the
  // asset folder.
  if (path.empty() || relative.is_absolute() || relative.has_root_name())
    throw engine::ArgumentException("An asset path must be relative: \"" + path + "\".");
  // Whole parts are compared, so "a/../b" is refused although it stays inside, while "a..b"
  // passes.
  for (const auto& part : relative)
    if (part == "..")
      throw engine::ArgumentException("An asset path may not leave the asset folder: \"" + path + "\".");
  return platform::Services::Get<platform::IAppFolders>().AssetsFolder() / relative;
}

// The path is taken by value so that the coroutine keeps its own copy while it is suspended.
engine::Task<platform::WebResponse> WebRequestHelper::StreamingAssetsWebRequest(std::string path) {
  platform::WebResponse response;
  std::filesystem::path file;
  try {
    file = GetSharedAssetsPath(path);
  } catch (const std::exception& e) {
    engine::Log::Warning("Refused to read the asset {}: {}", path, e.what());
    response.result = platform::WebResult::Refused;
    response.error = e.what();
    co_return response;
  }
  try {
    response.body =
        co_await Lumard::Cache::CachedFileBytes::ReadAsync(file.string(), platform::WebRequest::DefaultMaxBodyBytes);
    response.result = platform::WebResult::Success;
    response.status = 200;
  } catch (const engine::FormatException& e) {
    // This handler must stand before the general one, which would report a file that is too long
    // as a ConnectionError.
    response.result = platform::WebResult::DataProcessingError;
    response.error = e.what();
  } catch (const std::exception& e) {
    response.result = platform::WebResult::ConnectionError;
    response.error = e.what();
  }
  if (!response.Succeeded()) engine::Log::Warning("The asset {} cannot be read: {}", path, response.error);
  co_return response;
}

engine::Task<std::shared_ptr<engine::Sprite>> WebRequestHelper::GetSprite(std::string folder, std::string name) {
  // An absolute name replaces the folder in this join, and the path check then refuses it.
  const std::string path = (std::filesystem::path(folder) / name).string();
  platform::WebResponse response = co_await StreamingAssetsWebRequest(path);
  // The request has already logged the reason.
  if (!response.Succeeded()) co_return nullptr;
  try {
    auto texture = engine::ImageCodec::Decode(response.body, path);
    co_return engine::Sprite::FromTexture(texture);
  } catch (const std::exception& e) {
    engine::Log::Warning("The asset {} is not an image: {}", path, e.what());
    co_return nullptr;
  }
}

}  // namespace quor
