#pragma once

#include <filesystem>
#include <string>

#include "engine/async/Task.h"

namespace quor {

// The HTTP client the diagnostics record is sent with: one POST of a text body to an HTTPS address,
// the server's certificate always verified.
class ILogPoster {
 public:
  virtual ~ILogPoster() = default;

  // Posts `body` as UTF-8 plain text to the HTTPS `url` and completes on the main thread once the
  // server answered, whatever the status (the answer is not read). The server's certificate must
  // chain to the system's authorities, or to those in `caFile` alone when it is given. Faults when
  // no answer came: no network, a refused connection, a certificate that does not verify, a time-out.
  virtual engine::Task<void> PostText(std::string url, std::string body, std::filesystem::path caFile) = 0;
};

}  // namespace quor
