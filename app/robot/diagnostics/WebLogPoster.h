#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "app/robot/diagnostics/ILogPoster.h"
#include "platform/net/IWebRequests.h"

namespace quor {

// The log poster on the platform's web requests: one POST of the record as UTF-8 plain text, with
// the web-request service's rules (https only to a host the service allows, peers verified, a
// bounded answer that is not read).
class WebLogPoster final : public ILogPoster {
 public:
  // The most answer bytes taken: the answer is not read, so a large one is only a burden.
  static constexpr std::size_t kMaxAnswerBytes = std::size_t{64} * 1024;
  // A post that has no answer by then has failed.
  static constexpr double kTimeoutSeconds = 30.0;

  // Posts through `web`, which must outlive the posts' start (the transfer itself holds no
  // reference to the poster).
  explicit WebLogPoster(platform::IWebRequests& web) : web_(&web) {}

  // Completes once the service took the record (a status below 400); faults with an
  // InvalidOperationException naming the reason when it was refused, failed or had no answer. The
  // message never holds the body.
  engine::Task<void> PostText(std::string url, std::string body, std::filesystem::path caFile) override;

 private:
  platform::IWebRequests* web_;
};

}  // namespace quor
