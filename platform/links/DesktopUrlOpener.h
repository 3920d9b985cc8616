#pragma once

#include "platform/links/IUrlOpener.h"

namespace platform {

// Opens addresses with xdg-open, the address passed as its one argument (never through a shell);
// the child is reaped on a thread of its own, so the app never waits for the browser.
class DesktopUrlOpener final : public IUrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace platform
