#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// How a web request ended, in the order a caller tells them apart.
enum class WebResult {
  Success,              // an answer with a status below 400 came whole
  ConnectionError,      // no answer: the name, the connection, TLS or the time-out failed
  ProtocolError,        // the server answered with a status of 400 or above
  DataProcessingError,  // the answer came but could not be taken: too large, cut off, malformed
  Refused,              // never sent: the URL's scheme or host is not allowed, or the request is malformed
  Canceled,             // its owner cancelled it
};

// The outcome of one web request: how it ended, the status, the headers (names in lower case, in
// the order received), the body bytes, and for every outcome but success a short English error.
struct WebResponse {
  WebResult result = WebResult::ConnectionError;
  long status = 0;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<std::uint8_t> body;
  std::string error;

  bool Succeeded() const { return result == WebResult::Success; }
  // The first header of this name (any case), or nothing.
  std::optional<std::string> Header(std::string_view name) const;
  // The charset parameter of the content type, lower-cased and unquoted, or nothing.
  std::optional<std::string> Charset() const;
  // The media type of the content type without parameters, lower-cased, or the empty text.
  std::string MediaType() const;
};

}  // namespace platform
