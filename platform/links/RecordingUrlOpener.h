#pragma once

#include <string>
#include <vector>

#include "platform/links/IUrlOpener.h"

namespace platform {

// Keeps the addresses it is asked to open, for tests; refuses what the desktop opener refuses.
class RecordingUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override {
    if (!IsOpenable(url)) return false;
    opened.push_back(url);
    return true;
  }
  std::vector<std::string> opened;
};

}  // namespace platform
