#pragma once

#include <memory>

#include "platform/net/IWebRequests.h"
#include "platform/net/WebRequestSettings.h"

namespace platform {

// Web requests on libcurl. Every transfer runs on one worker thread of the service, all of them at
// once through one curl multi handle; completions are posted to the main thread. The worker is
// joined when the service goes (with its runtime context); transfers still running then are
// abandoned and their tasks never complete. Redirects are followed up to five times, to https only;
// TLS peers and host names are always verified.
class CurlWebRequests final : public IWebRequests {
 public:
  explicit CurlWebRequests(WebRequestSettings settings = {});
  ~CurlWebRequests() override;
  CurlWebRequests(const CurlWebRequests&) = delete;
  CurlWebRequests& operator=(const CurlWebRequests&) = delete;

  engine::Task<WebResponse> Send(WebRequest request, engine::CancellationToken token = {}) override;

  const WebRequestSettings& Settings() const;

 private:
  struct Transfer;
  struct Worker;
  std::shared_ptr<Worker> worker_;
};

}  // namespace platform
