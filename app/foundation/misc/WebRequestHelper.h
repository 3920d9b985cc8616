#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/graphics/Sprite.h"
#include "platform/net/WebResponse.h"

namespace quor {

// Reads files of the app's read-only asset folder. They are read from disk directly, on the cache's
// worker, never through a URL made of their path; a path is checked first (relative, inside the
// folder, no parent steps).
class WebRequestHelper {
 public:
  WebRequestHelper() = delete;

  // The asset folder joined with the relative path. Throws ArgumentException for a path that is
  // empty, absolute or steps out of the folder.
  static std::filesystem::path GetSharedAssetsPath(const std::string& path);
  // The file's bytes as a finished request: Success with the body, or an error with no body (a bad
  // path is Refused, a missing or unreadable file a ConnectionError, one over 50 MB a
  // DataProcessingError), each logged. Main thread.
  static engine::Task<platform::WebResponse> StreamingAssetsWebRequest(std::string path);
  // A sprite over the whole PNG or JPEG image `name` in `folder` of the asset folder, pivot at its
  // centre; none, with a log line, when the file is missing or is not an image. Main thread.
  static engine::Task<std::shared_ptr<engine::Sprite>> GetSprite(std::string folder, std::string name);
};

}  // namespace quor
