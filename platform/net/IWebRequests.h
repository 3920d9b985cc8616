#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "platform/net/WebRequest.h"
#include "platform/net/WebResponse.h"

namespace platform {

// The phone's web requests. A request is sent at once; its task completes on the main thread with
// the outcome (never with an exception) in phase 5 of a later frame, never inside the call. A
// cancelled token ends the transfer and completes the task with WebResult::Canceled. Remote URLs
// are checked against the service's settings before anything is sent: https always, http only for
// the hosts they list; anything else is refused with a log line.
class IWebRequests {
 public:
  virtual ~IWebRequests() = default;

  // Sends the request; main thread.
  virtual engine::Task<WebResponse> Send(WebRequest request, engine::CancellationToken token = {}) = 0;
};

}  // namespace platform
