#include "platform/links/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>

#include "engine/core/Log.h"

extern char** environ;

namespace platform {

DesktopUrlOpener::DesktopUrlOpener(std::string program) : program_(std::move(program)) {}

// A handler still running then is left to the system, which reaps it once the app has ended.
DesktopUrlOpener::~DesktopUrlOpener() { Reap(); }

bool DesktopUrlOpener::Open(const std::string& url) {
  Reap();
  if (!IsOpenable(url)) {
    engine::Log::Warning("Refused to open the address {}: only http, https and mailto are opened.", url);
    return false;
  }
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t child = 0;
  if (const int error = posix_spawnp(&child, program_.c_str(), nullptr, nullptr, argv, environ); error != 0) {
    engine::Log::Warning("The address {} could not be opened: {} did not start (error {}).", url, program_, error);
    return false;
  }
  children_.push_back(child);
  return true;
}

std::size_t DesktopUrlOpener::Running() {
  Reap();
  return children_.size();
}

void DesktopUrlOpener::Reap() {
  std::erase_if(children_, [](pid_t child) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    return done == child || done < 0;  // ended, or not ours to wait for any more
  });
}

}  // namespace platform
