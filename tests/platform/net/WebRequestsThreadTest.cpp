/*
 * Runs CurlWebRequests against a local HTTP server and checks what a caller sees for each outcome:
 * result kind, status, headers, body and error text. A test scripts the server's answers, sends a
 * request and then steps the player until the task completes, because completion is delivered
 * while the player runs and not inside Send. Where a transfer must be in flight, the server holds
 * its answer and the test waits for the hit count before it cancels or drops the service.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/async/Async.h"
#include "engine/testing/TestPlayer.h"
#include "platform/net/CurlWebRequests.h"
#include "support/LocalHttpServer.h"
#include "support/LogWatcher.h"

namespace {

using platform::WebRequest;
using platform::WebResponse;
using platform::WebResult;
using testing_support::LocalHttpServer;

// A web-request service that may use plain http to the local server, and the server itself.
class WebRequestsThreadTest : public ::testing::Test {
 protected:
  WebRequestsThreadTest() {
    platform::WebRequestSettings settings;
    // Plain http is allowed for this one host name alone; the same server addressed as localhost
    // is refused further down.
    settings.httpAllowedHosts = {LocalHttpServer::Host()};
    // The limit is 65536 bytes, so the 102400-byte answer of /huge goes over it while the 4000
    // bytes promised by /cut stay below.
    settings.maxBodyBytes = std::size_t{64} * 1024;
    web = std::make_unique<platform::CurlWebRequests>(settings);
  }

  // Sends and waits (watchdog: ten seconds of wall-clock time) for the outcome.
  WebResponse Fetch(WebRequest request, engine::CancellationToken token = {}) {
    engine::Task<WebResponse> task = web->Send(std::move(request), token);
    EXPECT_FALSE(task.IsCompleted()) << "a request never completes inside the call";
    EXPECT_TRUE(player.RunUntil([&] { return task.IsCompleted(); }, 10.0)) << "the request never completed";
    // A failed expectation does not leave the method, so after a time-out an empty response is
    // returned rather than asking an unfinished task for its result.
    return task.IsCompleted() ? task.Result() : WebResponse{};
  }
  WebResponse Get(const std::string& url) { return Fetch(WebRequest::Get(url)); }

  engine::TestPlayer player;
  testing_support::LogWatcher log;
  LocalHttpServer server;
  // Declared last and so destroyed first: the service goes while the server, the log watcher and
  // the player still exist.
  std::unique_ptr<platform::CurlWebRequests> web;
};

TEST_F(WebRequestsThreadTest, AGetCompletesOnTheMainThreadWithStatusHeadersAndBody) {
  LocalHttpServer::Reply hello = LocalHttpServer::Answer(200, "text/plain; charset=ISO-8859-1", "hello");
  hello.headers = {{"X-Extra", "1"}};
  server.Serve("/hello.txt", hello);
  // Empty until the callback runs, which tells a callback that never came from one that ran on the
  // wrong thread (false).
  std::optional<bool> onMain;
  engine::Task<WebResponse> task = web->Send(WebRequest::Get(server.Url("/hello.txt")));
  task.State()->OnCompleted([&] { onMain = player.Context().IsMainThread(); });
  ASSERT_TRUE(player.RunUntil([&] { return task.IsCompleted(); }));
  const WebResponse r = task.Result();
  EXPECT_EQ(r.result, WebResult::Success);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(std::string(r.body.begin(), r.body.end()), "hello");
  // The server sent X-Extra, so the lookup ignores case; the charset likewise comes back in lower
  // case.
  EXPECT_EQ(r.Header("x-extra"), "1");
  EXPECT_EQ(r.MediaType(), "text/plain");
  EXPECT_EQ(r.Charset(), "iso-8859-1");
  EXPECT_EQ(onMain, true);
}

TEST_F(WebRequestsThreadTest, FailuresAreToldApartAndCarryNoBodyUnlessTheServerAnsweredWithAnError) {
  server.Serve("/missing", LocalHttpServer::Answer(404, "text/plain", "no such thing"));
  server.Serve("/cut", LocalHttpServer::CutOff("image/png", std::string(4000, 'x')));
  server.Serve("/huge", LocalHttpServer::Answer(200, "image/png", std::string(std::size_t{100} * 1024, 'x')));
  // The body flag is true only for the 404, a complete answer from the server. A transfer that was
  // cut off or grew too large drops the bytes it already had, so a caller never mistakes part of
  // an image for a whole one.
  struct Case {
    std::string url;
    WebResult result;
    bool body;
  };
  const Case cases[] = {
      {server.Url("/missing"), WebResult::ProtocolError, true},
      {server.Url("/cut"), WebResult::DataProcessingError, false},
      {server.Url("/huge"), WebResult::DataProcessingError, false},
      {"http://127.0.0.1:1/nothing-listens", WebResult::ConnectionError, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const WebResponse r = Get(c.url);
    EXPECT_EQ(r.result, c.result);
    EXPECT_EQ(!r.body.empty(), c.body);
    EXPECT_FALSE(r.error.empty());
  }
}

TEST_F(WebRequestsThreadTest, URLsOfDisallowedSchemesOrHostsAreRefusedWithALogLineAndNothingIsSent) {
  server.Serve("/x", LocalHttpServer::Answer(200, "text/plain", "x"));
  const std::string port = std::to_string(server.Port());
  // One URL for each ground of refusal: two schemes, a host that is not on the list, credentials
  // in the URL, a raw space in the path, and no URL at all.
  for (const std::string& url :
       {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x"), "http://localhost:" + port + "/x",
        "http://user:pw@127.0.0.1:" + port + "/x", std::string("http://127.0.0.1:") + port + "/a b", std::string("")}) {
    SCOPED_TRACE(url);
    log.Clear();
    const WebResponse r = Get(url);
    EXPECT_EQ(r.result, WebResult::Refused);
    EXPECT_TRUE(log.HasWarning("Refused a web request to " + url));
  }
  // Several of the refused URLs name the real port and path, so a request that slipped through
  // would be counted here.
  EXPECT_EQ(server.Hits("/x"), 0);
}

TEST_F(WebRequestsThreadTest, ALateAnswerPastTheTimeOutIsAConnectionError) {
  server.Serve("/slow", LocalHttpServer::Answer(200, "text/plain", "late", 700));
  WebRequest r = WebRequest::Get(server.Url("/slow"));
  // The request gives up after 0.2 s, before the delayed answer comes; a time-out has no result
  // kind of its own.
  r.timeoutSeconds = 0.2;
  EXPECT_EQ(Fetch(r).result, WebResult::ConnectionError);
}

TEST_F(WebRequestsThreadTest, CancellingEndsARunningTransfer) {
  server.Serve("/held", LocalHttpServer::Answer(200, "text/plain", "never"));
  server.Hold("/held");
  engine::CancellationTokenSource cancel;
  engine::Task<WebResponse> task = web->Send(WebRequest::Get(server.Url("/held")), cancel.Token());
  // Cancelling before the server has seen the request would test a queued request and not a
  // running transfer.
  ASSERT_TRUE(player.RunUntil([&] { return server.Hits("/held") == 1; }));
  cancel.Cancel();
  ASSERT_TRUE(player.RunUntil([&] { return task.IsCompleted(); }, 5.0));
  EXPECT_EQ(task.Result().result, WebResult::Canceled);
  server.Release("/held");
}

TEST_F(WebRequestsThreadTest, APostSendsItsBodyAndHeadersAndAHeaderLineWithABreakIsRefused) {
  // No answer is scripted for /log: the server takes the POST by itself, replies 204 and keeps it
  // for LastPost.
  WebRequest r = WebRequest::Get(server.Url("/log"));
  r.method = "POST";
  r.headers = {{"Content-Type", "text/plain; charset=utf-8"}, {"X-Run", "7"}};
  r.body = {'{', '"', 'a', '"', ':', '1', '}'};
  const WebResponse response = Fetch(r);
  EXPECT_EQ(response.result, WebResult::Success);
  EXPECT_EQ(response.status, 204);
  const auto posted = server.LastPost("/log");
  ASSERT_TRUE(posted);
  EXPECT_EQ(posted->body, "{\"a\":1}");
  // The comparison is exact, so the names asked for are in lower case, as the server stores them;
  // the placeholder makes an absent header readable in the failure text.
  auto header = [&](const std::string& name) {
    for (const auto& [n, v] : posted->headers)
      if (n == name) return v;
    return std::string("(missing)");
  };
  EXPECT_EQ(header("content-type"), "text/plain; charset=utf-8");
  EXPECT_EQ(header("x-run"), "7");
  WebRequest bad = WebRequest::Get(server.Url("/log2"));
  bad.method = "POST";
  // Sent as it stands, the line break would end this header and begin a second one, so the whole
  // request is refused and the server records no POST.
  bad.headers = {{"X-Evil", "a\r\nInjected: 1"}};
  EXPECT_EQ(Fetch(bad).result, WebResult::Refused);
  EXPECT_FALSE(server.LastPost("/log2"));
}

TEST_F(WebRequestsThreadTest, TransfersStillRunningWhenTheServiceGoesAreAbandonedAndItsThreadJoins) {
  server.Serve("/held", LocalHttpServer::Answer(200, "text/plain", "never"));
  server.Hold("/held");
  engine::Task<WebResponse> task = web->Send(WebRequest::Get(server.Url("/held")));
  ASSERT_TRUE(player.RunUntil([&] { return server.Hits("/held") == 1; }));
  web.reset();
  // Three frames give a stray completion the chance to arrive; the abandoned task must stay
  // incomplete, not turn into a failure or a cancellation.
  player.Step(3);
  EXPECT_FALSE(task.IsCompleted());
  server.Release("/held");
}

}  // namespace
