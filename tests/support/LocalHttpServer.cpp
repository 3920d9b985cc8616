#include "support/LocalHttpServer.h"

#include <httplib.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace testing_support {

LocalHttpServer::LocalHttpServer() : LocalHttpServer(std::make_unique<httplib::Server>()) {}

LocalHttpServer::LocalHttpServer(const Tls& tls)
    : LocalHttpServer(std::make_unique<httplib::SSLServer>(tls.certFile.c_str(), tls.keyFile.c_str())) {
  tls_ = true;
}

LocalHttpServer::LocalHttpServer(std::unique_ptr<httplib::Server> server) : server_(std::move(server)) {
  if (!server_->is_valid()) throw std::runtime_error("The local HTTP server's certificate or key did not load.");
  server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
    const std::optional<Reply> scripted = Arrive(request.path);
    if (!scripted) {
      response.status = 404;
      return;
    }
    const Reply& reply = *scripted;
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers) response.set_header(name, value);
    if (reply.closeMidBody) {
      const std::string body = reply.body;
      response.set_content_provider(body.size(), reply.contentType,
                                    [body](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset == 0) sink.write(body.data(), body.size() / 2);
                                      return offset == 0;  // false the second time: the connection closes
                                    });
      return;
    }
    response.set_content(reply.body, reply.contentType);
  });
  server_->Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
    Posted posted;
    posted.body = request.body;
    for (const auto& [name, value] : request.headers) {
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      posted.headers.emplace_back(std::move(lower), value);
    }
    {
      std::lock_guard lock(mutex_);
      posts_[request.path] = std::move(posted);
    }
    const std::optional<Reply> reply = Arrive(request.path);
    if (!reply) {
      response.status = 204;
      return;
    }
    response.status = reply->status;
    response.set_content(reply->body, reply->contentType);
  });
  // One request per connection, so stopping never waits for an idle kept-alive connection.
  server_->set_keep_alive_max_count(1);
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("The local HTTP server could not bind to 127.0.0.1.");
  thread_ = std::thread([this] {
    server_->listen_after_bind();
    std::lock_guard lock(mutex_);
    listenEnded_ = true;
    ended_.notify_all();
  });
  // The library's stop only works once the accept loop runs: a stop before that finds the server
  // not running, does nothing, and the loop then waits in accept for ever (a test that never sends
  // a request ends within microseconds of starting its server). So the server is ready only once it
  // runs.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!server_->is_running()) {
    bool ended = false;
    {
      std::lock_guard lock(mutex_);
      ended = listenEnded_;
    }
    if (ended) {
      thread_.join();
      throw std::runtime_error("The local HTTP server could not listen on 127.0.0.1.");
    }
    if (std::chrono::steady_clock::now() > limit) {
      std::fprintf(stderr, "The local HTTP server on port %d did not start within 10 seconds.\n", port_);
      std::abort();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

LocalHttpServer::~LocalHttpServer() {
  {
    std::lock_guard lock(mutex_);
    for (auto& [path, route] : routes_) route.held = false;
  }
  released_.notify_all();
  server_->stop();
  // Watchdog: a server that does not stop ends the run with a message instead of stalling it.
  {
    std::unique_lock lock(mutex_);
    if (!ended_.wait_for(lock, std::chrono::seconds(20), [&] { return listenEnded_; })) {
      std::fprintf(stderr, "The local HTTP server on port %d did not stop within 20 seconds.\n", port_);
      std::abort();
    }
  }
  if (thread_.joinable()) thread_.join();
}

std::optional<LocalHttpServer::Reply> LocalHttpServer::Arrive(const std::string& path) {
  std::unique_lock lock(mutex_);
  auto it = routes_.find(path);
  // A path that is only held has no reply yet: it is as unknown as one never served.
  if (it == routes_.end() || it->second.replies.empty()) return std::nullopt;
  Route& route = it->second;
  const std::size_t n = static_cast<std::size_t>(route.hits++);
  Reply reply = route.replies[std::min(n, route.replies.size() - 1)];
  released_.wait_for(lock, std::chrono::seconds(10), [&] { return !route.held; });
  return reply;
}

void LocalHttpServer::ServeSequence(const std::string& path, std::vector<Reply> replies) {
  if (replies.empty()) throw std::invalid_argument("A route needs at least one reply.");
  std::lock_guard lock(mutex_);
  routes_[path].replies = std::move(replies);
}

void LocalHttpServer::Hold(const std::string& path) {
  std::lock_guard lock(mutex_);
  routes_[path].held = true;
}

void LocalHttpServer::Release(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    routes_[path].held = false;
  }
  released_.notify_all();
}

std::optional<LocalHttpServer::Posted> LocalHttpServer::LastPost(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = posts_.find(path);
  if (it == posts_.end()) return std::nullopt;
  return it->second;
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

int LocalHttpServer::Hits(const std::string& path) const {
  std::lock_guard lock(mutex_);
  auto it = routes_.find(path);
  return it == routes_.end() ? 0 : it->second.hits;
}

}  // namespace testing_support
