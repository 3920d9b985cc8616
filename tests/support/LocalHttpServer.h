#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
}

namespace testing_support {

// A real HTTP server on 127.0.0.1 (a free port) for tests of web requests: each path answers with
// scripted replies, which can be late, fail, close the connection halfway through the body or carry
// any content type; a path can also be held, so that its answers wait until the test lets them go.
// It speaks plain HTTP, or HTTPS with a certificate the test made. It runs on threads of its own and
// stops when destroyed.
class LocalHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string contentType = "application/octet-stream";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    int delayMs = 0;
    // Announces the whole length, sends the first half of the body, then closes the connection.
    bool closeMidBody = false;
  };
  // A reply of this status, content type and body.
  static Reply Answer(int status, std::string contentType, std::string body, int delayMs = 0) {
    Reply r;
    r.status = status;
    r.contentType = std::move(contentType);
    r.body = std::move(body);
    r.delayMs = delayMs;
    return r;
  }
  // A reply that closes the connection halfway through its body.
  static Reply CutOff(std::string contentType, std::string body) {
    Reply r = Answer(200, std::move(contentType), std::move(body));
    r.closeMidBody = true;
    return r;
  }

  // The certificate chain and private key (PEM files) of an HTTPS server.
  struct Tls {
    std::string certFile;
    std::string keyFile;
  };

  LocalHttpServer();
  // An HTTPS server with this certificate; throws std::runtime_error when the files do not load.
  explicit LocalHttpServer(const Tls& tls);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  // Every request of the path gets this reply.
  void Serve(const std::string& path, Reply reply) { ServeSequence(path, {std::move(reply)}); }
  // The n-th request of the path gets the n-th reply; the last one repeats.
  void ServeSequence(const std::string& path, std::vector<Reply> replies);
  // Answers of the path wait until Release (or ten seconds).
  void Hold(const std::string& path);
  void Release(const std::string& path);

  // "http://127.0.0.1:<port><path>" ("https://" for a server with a certificate).
  std::string Url(const std::string& path) const;
  static std::string Host() { return "127.0.0.1"; }
  int Port() const { return port_; }
  // How many requests of the path arrived.
  int Hits(const std::string& path) const;
  // What the last POST to a path carried. A POST is answered 204 No Content, or with the path's
  // scripted replies (counted, and held like a GET's) when it has some.
  struct Posted {
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
  };
  std::optional<Posted> LastPost(const std::string& path) const;

 private:
  struct Route {
    std::vector<Reply> replies;
    int hits = 0;
    bool held = false;
  };

  explicit LocalHttpServer(std::unique_ptr<httplib::Server> server);
  // The path's next scripted reply, counted and given once the path is not held; none at once for
  // a path without replies.
  std::optional<Reply> Arrive(const std::string& path);

  std::unique_ptr<httplib::Server> server_;
  bool tls_ = false;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  // Set when the accept loop has returned.
  std::condition_variable ended_;
  bool listenEnded_ = false;
  std::map<std::string, Route> routes_;
  std::map<std::string, Posted> posts_;
};

}  // namespace testing_support
