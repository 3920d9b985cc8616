#pragma once

#include <functional>
#include <string>

#include "platform/gallery/IShareSheet.h"

namespace platform {

// The desktop share: logs what is shared and, when there is a display, opens the file with the
// desktop's opener (xdg-open) as a child process given the path as its one argument. The answer is
// Shared with the opener's name when it ended well, NotShared otherwise or without a display.
class DesktopShareSheet final : public IShareSheet {
 public:
  using Environment = std::function<const char*(const char*)>;

  explicit DesktopShareSheet(Environment environment, std::string opener = "xdg-open")
      : environment_(std::move(environment)), opener_(std::move(opener)) {}

  void Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
             ShareDone done) override;

 private:
  Environment environment_;
  std::string opener_;
};

}  // namespace platform
