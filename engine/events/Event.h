#pragma once

#include <atomic>
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/events/Delegate.h"
#include "engine/events/ScopedConnection.h"

namespace engine {

// An ordered multicast list of callbacks. Subscriptions are identified by receiver and member
// function (or by their connection, for a function); adding one twice makes it called twice, and
// removing takes out the most recent. Subscribing and unsubscribing replace the list as a whole with
// an atomic compare-and-swap, so they may come from any thread and never disturb a raise.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  Event() : state_(std::make_shared<State>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // Appends a subscription; an empty delegate is ignored.
  void Add(const Handler& handler) {
    if (!handler) return;
    state_->Replace([&](List& list) {
      list.push_back(handler);
      return true;
    });
  }
  template <class R, class M>
  void Add(R* receiver, M member) {
    Add(Handler::Bind(receiver, member));
  }

  // Removes the most recent subscription equal to `handler`; returns whether there was one.
  bool Remove(const Handler& handler) { return state_->RemoveLast([&](const Handler& h) { return h == handler; }); }
  template <class R, class M>
  bool Remove(R* receiver, M member) {
    return Remove(Handler::Bind(receiver, member));
  }

  // Subscribes a function for as long as the returned connection lives.
  ScopedConnection Connect(std::function<void(Args...)> fn) {
    Handler handler = Handler::FromFunction(std::move(fn));
    if (!handler) return {};
    Add(handler);
    return ScopedConnection(std::weak_ptr<detail::ConnectionTarget>(state_),
                            std::shared_ptr<detail::ConnectionFlag>(handler.function_, handler.function_.get()));
  }

  // Calls the subscribers in subscription order.
  // Re-entrancy: the raise works on the list as it stood when it began. A handler may subscribe,
  // unsubscribe or raise again: a subscriber removed during the raise is still called by it, one
  // added is not. Receivers destroyed since the raise began (and functions whose connection ended)
  // are skipped. Nothing is caught: a handler's exception ends the raise and reaches the caller.
  void Raise(Args... args) const {
    if (state_->Count() == 0) return;
    std::shared_ptr<const Snapshot> list = state_->list.load(std::memory_order_acquire);
    if (!list) return;
    for (const Handler& h : list->handlers)
      if (h.IsAlive()) h(args...);
  }

  // Whether anyone subscribes; costs one atomic read, so that callers can skip preparing a raise.
  bool HasSubscribers() const { return state_->Count() != 0; }
  size_t SubscriberCount() const { return state_->Count(); }
  // Removes every subscription.
  void Clear() {
    state_->Replace([](List& l) {
      bool any = !l.empty();
      l.clear();
      return any;
    });
  }

 private:
  using List = std::vector<Handler>;

  // A published list with its place in the order of swaps.
  struct Snapshot {
    uint64_t generation = 0;
    List handlers;
  };

  struct State final : detail::ConnectionTarget {
    // Null until the first subscription.
    std::atomic<std::shared_ptr<const Snapshot>> list;
    // The newest list's size, with its generation in the upper bits. Reading the shared list takes
    // a lock inside the library; this word lets the check for subscribers cost one load. A writer
    // publishes its size only over an older generation, and generations grow along the order in
    // which the exchanges succeeded, so the word always ends at the size of the newest list.
    static constexpr int kSizeBits = 24;
    static constexpr uint64_t kSizeMask = (uint64_t{1} << kSizeBits) - 1;
    std::atomic<uint64_t> countWord{0};

    size_t Count() const { return static_cast<size_t>(countWord.load(std::memory_order_acquire) & kSizeMask); }

    // Applies `edit` to a copy of the list and swaps it in, retrying when another thread won.
    template <class Edit>
    bool Replace(Edit&& edit) {
      std::shared_ptr<const Snapshot> old = list.load(std::memory_order_acquire);
      for (;;) {
        auto next = std::make_shared<Snapshot>();
        if (old) next->handlers = old->handlers;
        if (!edit(next->handlers)) return false;
        next->generation = (old ? old->generation : 0) + 1;
        uint64_t word = (next->generation << kSizeBits) | std::min<uint64_t>(next->handlers.size(), kSizeMask);
        std::shared_ptr<const Snapshot> published = std::move(next);
        if (list.compare_exchange_weak(old, published, std::memory_order_acq_rel, std::memory_order_acquire)) {
          uint64_t current = countWord.load(std::memory_order_acquire);
          while ((current >> kSizeBits) < (word >> kSizeBits) &&
                 !countWord.compare_exchange_weak(current, word, std::memory_order_acq_rel, std::memory_order_acquire)) {
          }
          return true;
        }
      }
    }
    template <class Match>
    bool RemoveLast(Match&& match) {
      return Replace([&](List& l) {
        for (size_t i = l.size(); i-- > 0;)
          if (match(l[i])) {
            l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
          }
        return false;
      });
    }
    void Disconnect(const detail::ConnectionFlag* key) override {
      RemoveLast([key](const Handler& h) { return h.function_.get() == key; });
    }
  };

  // Shared so that connections can tell whether the event still exists.
  std::shared_ptr<State> state_;
};

}  // namespace engine
