#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/events/Delegate.h"
#include "engine/events/ScopedConnection.h"
#include "engine/events/SnapshotReaders.h"

namespace engine {

// An ordered multicast list of callbacks. Subscriptions are identified by receiver and member
// function (or by their connection, for a function); adding one twice makes it called twice, and
// removing takes out the most recent. Subscribing and unsubscribing publish a new list as a whole
// under a short writers' lock, so they may come from any thread and never disturb a raise; a raise
// reads the published list without a lock or a read-modify-write.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<Args...>;

  Event() : state_(std::make_shared<State>(list_)) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  // A raise still running (a handler destroyed the event's owner) keeps the list until it ends.
  ~Event() { State::Release(state_); }

  // Appends a subscription; an empty delegate is ignored.
  void Add(const Handler& handler) {
    if (!handler) return;
    state_->Replace([&](Handlers& list) {
      list.push_back(handler);
      return true;
    });
  }
  template <class R, class M>
  void Add(R* receiver, M member) {
    Add(Handler::Bind(receiver, member));
  }
  // Appends the member `Member` of `receiver`, named at compile time (see Delegate::Bind<Member>).
  template <auto Member>
  void Add(typename detail::MemberReceiver<decltype(Member)>::Type* receiver) {
    Add(Handler::template Bind<Member>(receiver));
  }

  // Removes the most recent subscription equal to `handler`; returns whether there was one.
  bool Remove(const Handler& handler) {
    return state_->RemoveLast([&](const Handler& h) { return h == handler; });
  }
  template <class R, class M>
  bool Remove(R* receiver, M member) {
    return Remove(Handler::Bind(receiver, member));
  }
  template <auto Member>
  bool Remove(typename detail::MemberReceiver<decltype(Member)>::Type* receiver) {
    return Remove(Handler::template Bind<Member>(receiver));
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
  // unsubscribe or raise again, and may destroy the event's owner: a subscriber removed during the
  // raise is still called by it, one added is not. Receivers destroyed since the raise began (and
  // functions whose connection ended) are skipped. Nothing is caught: a handler's exception ends the
  // raise and reaches the caller.
  void Raise(Args... args) const {
    // A hint read before the read begins, so that an event nobody listens to costs one load.
    if (list_.load(std::memory_order_relaxed) == nullptr) return;
    RaiseListened(args...);
  }

  // Raise for a caller that has just seen HasSubscribers() true (a setter that packaged its change
  // only then): the same calls, without reading the hint again. The list is still read within the
  // read, so subscribers that left meanwhile make it a no-op.
  void RaiseListened(Args... args) const {
    typename State::Reading reading;
    const List* list = list_.load(std::memory_order_seq_cst);
    if (list == nullptr) return;
    // Published lists never hold an empty delegate (Add ignores them), so each call is direct. The
    // common raise, to one subscriber, calls the copy kept in the list itself: one load fewer on the
    // way to the call, and no registers kept.
    if (list->size == 1) [[likely]] {
      list->first.invoke_(list->first, args...);
    } else {
      const Handler* first = list->items.data();
      CallEach(first, first + (list->size - 1), args...);
    }
  }

  // Whether anyone subscribes; costs one atomic read, so that callers can skip preparing a raise.
  bool HasSubscribers() const { return list_.load(std::memory_order_relaxed) != nullptr; }
  size_t SubscriberCount() const { return state_->Count(); }
  // Removes every subscription.
  void Clear() {
    state_->Replace([](Handlers& l) {
      bool any = !l.empty();
      l.clear();
      return any;
    });
  }

 private:
  using Handlers = std::vector<Handler>;
  // A published subscriber list, never empty. The first subscriber is also kept inline, since most
  // events have one and its raise then reads the delegate from the block it has just loaded.
  struct List {
    size_t size;
    Handler first;
    Handlers items;
  };

  // Calls the handlers from `h` to `last`, both included; out of line, so that only raises to
  // several subscribers pay for the loop's registers.
  [[gnu::noinline]] static void CallEach(const Handler* h, const Handler* last, Args... args) {
    for (; h != last; ++h) h->invoke_(*h, args...);
    last->invoke_(*last, args...);
  }

  // The lists. Raises read the published one from the event itself (list_), without a lock (see
  // detail::SnapshotReaders); writers are serialised by a short lock in the shared state, publish a
  // new list and retire the old one, which is freed once no raise that could have loaded it is still
  // running. The state outlives the event while a connection is detaching, so it reaches list_
  // through a pointer that the event's destructor clears under the same lock.
  struct State final : detail::ConnectionTarget {
    explicit State(std::atomic<const List*>& where) : published(&where) {}
    // The list last published, owned here; null while nobody subscribes. Guarded by `writers`.
    const List* current = nullptr;
    // Where raises read the list; null once the event is gone. Guarded by `writers`.
    std::atomic<const List*>* published;
    // The size of the published list, for SubscriberCount.
    std::atomic<size_t> count{0};
    std::mutex writers;

    ~State() override { delete current; }

    size_t Count() const { return count.load(std::memory_order_acquire); }

    // A raise's hold on the lists it may load; ends with the raise, also when a handler throws.
    struct Reading {
      Reading() { detail::SnapshotReaders::Enter(); }
      ~Reading() { detail::SnapshotReaders::Leave(); }
      Reading(const Reading&) = delete;
      Reading& operator=(const Reading&) = delete;
    };

    static void RetireList(const List* l) {
      if (l) detail::SnapshotReaders::Retire(const_cast<List*>(l), [](void* p) { delete static_cast<List*>(p); });
    }

    // Called by the event's destructor. A raise reads only the list it loaded, so the list is retired
    // like an old one: a raise whose handler destroyed the event finishes on memory still there.
    static void Release(const std::shared_ptr<State>& state) {
      if (!state) return;
      std::lock_guard lock(state->writers);
      state->published->store(nullptr, std::memory_order_seq_cst);
      state->published = nullptr;
      RetireList(std::exchange(state->current, nullptr));
      state->count.store(0, std::memory_order_release);
    }

    // Applies `edit` to a copy of the subscribers and publishes the copy (or null when it is empty);
    // the old list is retired. Once the event is gone nothing is published.
    template <class Edit>
    bool Replace(Edit&& edit) {
      std::lock_guard lock(writers);
      if (published == nullptr) return false;
      const List* old = current;
      Handlers items = old ? old->items : Handlers{};
      if (!edit(items)) return false;
      const size_t size = items.size();
      current = size == 0 ? nullptr : new List{size, items.front(), std::move(items)};
      published->store(current, std::memory_order_seq_cst);
      count.store(size, std::memory_order_release);
      RetireList(old);
      return true;
    }
    template <class Match>
    bool RemoveLast(Match&& match) {
      return Replace([&](Handlers& l) {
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

  // The published list: what a raise reads first, kept in the event so that reaching it is one load.
  std::atomic<const List*> list_{nullptr};
  // Shared so that connections can tell whether the event still exists.
  std::shared_ptr<State> state_;
};

}  // namespace engine
