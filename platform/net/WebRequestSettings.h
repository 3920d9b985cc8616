#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/WebRequest.h"

namespace platform {

// What the web-request service may fetch and how much: https to any host, http only to the listed
// hosts (none by default), answers up to a size cap; TLS peers are always verified, against the
// system's certificate authorities or the file named here.
struct WebRequestSettings {
  std::vector<std::string> httpAllowedHosts;
  std::size_t maxBodyBytes = WebRequest::DefaultMaxBodyBytes;
  // A PEM file of certificate authorities to trust in place of the system's; empty for the system's.
  std::string caFile;

  // Why the URL may not be fetched, or nothing when it may: the scheme must be https, or http with
  // a listed host (compared without case), and the URL must be a plain absolute one without spaces,
  // control characters or user credentials.
  std::optional<std::string> RefusalOf(std::string_view url) const;
};

}  // namespace platform
