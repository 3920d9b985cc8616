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
  // server took it (the answer's body is not read). The server's certificate must chain to the
  // system's authorities, or to those in `caFile` alone when it is given. Faults when the record did
  // not arrive: no network, a refused connection, a certificate that does not verify, a time-out, an
  // error status; the fault's message never holds the body.
  virtual engine::Task<void> PostText(std::string url, std::string body, std::filesystem::path caFile) = 0;
};

}  // namespace quor
