#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/links/IUrlOpener.h"

namespace platform {

// Opens addresses with xdg-open, the address passed as its one argument (never through a shell), so
// nothing in an address is ever read as a command. The app never waits for the handler: handlers
// that have ended are reaped at the next open and when the opener goes, without a thread of its own.
class DesktopUrlOpener final : public IUrlOpener {
 public:
  // `program` is looked up on the PATH; tests name a recorder of their own.
  explicit DesktopUrlOpener(std::string program = "xdg-open");
  ~DesktopUrlOpener() override;
  DesktopUrlOpener(const DesktopUrlOpener&) = delete;
  DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

  bool Open(const std::string& url) override;

  // How many handlers started by this opener are still running (or not yet reaped).
  std::size_t Running();

 private:
  void Reap();

  std::string program_;
  std::vector<pid_t> children_;
};

}  // namespace platform
