#pragma once

#include <atomic>
#include <memory>

namespace engine {

namespace detail {

// The flag a function subscription shares with its connection: false once the connection ended.
struct ConnectionFlag {
  std::atomic<bool> connected{true};
};

// What a connection detaches itself from (an event's subscriber list).
class ConnectionTarget {
 public:
  virtual ~ConnectionTarget() = default;
  virtual void Disconnect(const ConnectionFlag* key) = 0;
};

}  // namespace detail

// Keeps a function subscribed to an event while it lives. Destroying (or disconnecting) it takes the
// function out of the event's list and marks it ended, so a raise that is already running skips it
// too: the function may capture things that end with the connection's owner. Movable, not copyable.
class [[nodiscard]] ScopedConnection {
 public:
  ScopedConnection() = default;
  ScopedConnection(std::weak_ptr<detail::ConnectionTarget> target, std::shared_ptr<detail::ConnectionFlag> flag)
      : target_(std::move(target)), flag_(std::move(flag)) {}
  ScopedConnection(const ScopedConnection&) = delete;
  ScopedConnection& operator=(const ScopedConnection&) = delete;
  ScopedConnection(ScopedConnection&& o) noexcept = default;
  ScopedConnection& operator=(ScopedConnection&& o) noexcept {
    if (this != &o) {
      Disconnect();
      target_ = std::move(o.target_);
      flag_ = std::move(o.flag_);
    }
    return *this;
  }
  ~ScopedConnection() { Disconnect(); }

  // Ends the subscription now; harmless when it ended already or the event is gone.
  void Disconnect() {
    if (!flag_) return;
    flag_->connected.store(false);
    if (auto target = target_.lock()) target->Disconnect(flag_.get());
    flag_.reset();
    target_.reset();
  }
  // Whether the subscription is still in force.
  bool Connected() const { return flag_ && flag_->connected.load() && !target_.expired(); }

 private:
  std::weak_ptr<detail::ConnectionTarget> target_;
  std::shared_ptr<detail::ConnectionFlag> flag_;
};

}  // namespace engine
