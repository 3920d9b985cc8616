#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/events/Delegate.h"
#include "engine/events/ScopedConnection.h"

namespace engine {

// An ordered multicast list of callbacks. Subscriptions are identified by receiver and member
// function (or by their connection, for a function); adding one twice makes it called twice, and
// removing takes out the most recent. Subscribing and unsubscribing replace the list as a whole by
// compare-and-swap, so they may come from any thread and never disturb a raise.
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
  bool Remove(const Handler& handler) {
    return state_->RemoveLast([&](const Handler& h) { return h == handler; });
  }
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
    std::shared_ptr<const List> list = state_->Load();
    if (!list) return;
    for (const Handler& h : *list)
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

  struct State final : detail::ConnectionTarget {
    // The published list, null until the first subscription. It is swapped by compare-and-swap: a
    // writer copies the list, edits the copy and installs it only when the list is still the one
    // it copied, else it starts over. The short lock only makes the pointer's read and exchange
    // atomic (this library's atomic shared pointer releases its lock too weakly for a reader).
    mutable std::mutex guard;
    std::shared_ptr<const List> list;
    // The size of the published list, written with it, so that the check for subscribers is one
    // load and a raise with none takes no lock.
    std::atomic<size_t> count{0};

    size_t Count() const { return count.load(std::memory_order_acquire); }

    std::shared_ptr<const List> Load() const {
      std::lock_guard lock(guard);
      return list;
    }

    // Applies `edit` to a copy of the list and swaps it in, starting over when another thread won.
    // The replaced list is freed outside the lock, by the last raise still using it.
    template <class Edit>
    bool Replace(Edit&& edit) {
      for (;;) {
        std::shared_ptr<const List> old = Load();
        auto next = old ? std::make_shared<List>(*old) : std::make_shared<List>();
        if (!edit(*next)) return false;
        size_t size = next->size();
        std::shared_ptr<const List> replaced = std::move(next);
        std::lock_guard lock(guard);
        if (list != old) continue;
        list.swap(replaced);
        count.store(size, std::memory_order_release);
        return true;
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
