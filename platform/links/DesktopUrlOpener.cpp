#include "platform/links/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {

bool DesktopUrlOpener::Open(const std::string& url) {
  if (!IsOpenable(url)) {
    engine::Log::Warning("Refused to open the address {}: only http, https and mailto are opened.", url);
    return false;
  }
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    engine::Log::Warning("The address {} could not be opened: xdg-open did not start.", url);
    return false;
  }
  std::thread([child] {
    int status = 0;
    waitpid(child, &status, 0);
  }).detach();
  return true;
}

}  // namespace platform
