#include "app/robot/diagnostics/WebLogPoster.h"

#include <fmt/format.h>

#include <utility>

#include "engine/core/Exceptions.h"

namespace quor {

namespace {

// Waits for the answer without the poster: a poster made for one request may be gone by then.
engine::Task<void> AwaitAnswer(engine::Task<platform::WebResponse> sent) {
  const platform::WebResponse response = co_await sent;
  // An answer too long or cut off still means the service took the record: only the status counts.
  const bool taken =
      response.result == platform::WebResult::DataProcessingError && response.status >= 200 && response.status < 400;
  if (response.Succeeded() || taken) co_return;
  if (response.result == platform::WebResult::ProtocolError)
    throw engine::InvalidOperationException(fmt::format("the log service answered with status {}", response.status));
  throw engine::InvalidOperationException(response.error.empty() ? std::string("the post failed") : response.error);
}

}  // namespace

engine::Task<void> WebLogPoster::PostText(std::string url, std::string body, std::filesystem::path caFile) {
  platform::WebRequest request;
  request.url = std::move(url);
  request.method = "POST";
  request.headers = {{"Content-Type", "text/plain; charset=utf-8"}};
  request.body.assign(body.begin(), body.end());
  request.timeoutSeconds = kTimeoutSeconds;
  request.maxBodyBytes = kMaxAnswerBytes;
  request.caFile = caFile.string();
  return AwaitAnswer(web_->Send(std::move(request)));
}

}  // namespace quor
