#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// One HTTP request as the app asks for it. Only GET is used today; the other members are there so
// that a POST of a text record, with its own headers, time-out and answer size, goes the same way.
struct WebRequest {
  // The default answer size cap (50 MB): far above any image, text or song the app fetches, and low
  // enough that a hostile server cannot fill the memory or the disk.
  static constexpr std::size_t DefaultMaxBodyBytes = std::size_t{50} * 1024 * 1024;

  std::string url;
  // "GET", "POST", "PUT", "DELETE" or "HEAD"; anything else is refused.
  std::string method = "GET";
  // Header lines to send, as name and value; names and values with line breaks are refused.
  std::vector<std::pair<std::string, std::string>> headers;
  // The body to send (POST and PUT only).
  std::vector<std::uint8_t> body;
  // The whole transfer, connection included, must end within this time.
  double timeoutSeconds = 30.0;
  // The most answer bytes taken; a longer answer fails as a data-processing error. 0 takes the
  // service's setting.
  std::size_t maxBodyBytes = 0;
  // A PEM file of certificate authorities that this request's server must chain to, in place of the
  // service's (a service with a certificate of its own, such as a test's); empty for the service's.
  // Peers are verified either way.
  std::string caFile;

  // A GET of the URL with the default settings.
  static WebRequest Get(std::string url) {
    WebRequest r;
    r.url = std::move(url);
    return r;
  }
};

}  // namespace platform
