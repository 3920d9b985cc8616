#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// How a share ended.
enum class ShareResult { Shared, NotShared };

// The phone's share sheet: offers one file to the user's other apps.
class IShareSheet {
 public:
  using ShareDone = std::function<void(ShareResult result, const std::string& app)>;
  virtual ~IShareSheet() = default;
  // Offers the file with a subject and a text; the answer (and the app chosen, or "") comes later on
  // the main thread.
  virtual void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
                     ShareDone done) = 0;
};

}  // namespace platform
