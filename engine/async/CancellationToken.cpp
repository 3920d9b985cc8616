/*
 * Implements one-shot cancellation over a state that sources, tokens and registrations share, so a
 * token stays usable after its source is gone. Registering, disposing and cancelling all go
 * through the state's mutex, which settles whether a callback is queued, removed or taken for
 * running. Callbacks themselves run outside that lock, on the thread that cancels or that
 * registers too late.
 */
#include "engine/async/CancellationToken.h"

#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/async/AsyncScheduler.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"
#include "engine/core/RuntimeContext.h"

namespace engine {

struct CancellationState {
  std::atomic<bool> canceled{false};
  std::mutex mutex;
  uint64_t nextId = 1;
  std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;

  void Cancel() {
    std::vector<std::pair<uint64_t, std::function<void()>>> run;
    {
      std::lock_guard lock(mutex);
      // The flag changes under the mutex, so a concurrent Register either has its callback in the
      // list before the swap or sees the flag and runs it itself. The exchange lets only the first
      // Cancel go on.
      if (canceled.exchange(true)) return;
      run.swap(callbacks);
    }
    // Without the lock held, a callback may register or dispose on this same state without
    // deadlocking.
    for (auto& [id, fn] : run) Guarded("a cancellation callback", fn);
  }
};

CancellationRegistration::CancellationRegistration(std::shared_ptr<CancellationState> state, uint64_t id)
    : state_(std::move(state)), id_(id) {}

CancellationRegistration::CancellationRegistration(CancellationRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
  if (this != &other) {
    // Unregisters the callback held so far; once its id is overwritten nothing could remove it.
    Dispose();
    state_ = std::move(other.state_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void CancellationRegistration::Dispose() {
  if (!state_) return;
  // The callback is taken out under the lock and destroyed after it, since it may own anything.
  std::function<void()> removed;
  {
    std::lock_guard lock(state_->mutex);
    for (auto it = state_->callbacks.begin(); it != state_->callbacks.end(); ++it)
      if (it->first == id_) {
        removed = std::move(it->second);
        state_->callbacks.erase(it);
        break;
      }
  }
  state_.reset();
  id_ = 0;
}

bool CancellationToken::IsCancellationRequested() const { return state_ && state_->canceled.load(); }

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

CancellationRegistration CancellationToken::Register(std::function<void()> fn) const {
  if (!state_) return {};
  {
    std::lock_guard lock(state_->mutex);
    if (!state_->canceled.load()) {
      uint64_t id = state_->nextId++;
      state_->callbacks.emplace_back(id, std::move(fn));
      return CancellationRegistration(state_, id);
    }
  }
  // fn is still intact here, since it is moved from only in the branch that returns.
  Guarded("a cancellation callback", fn);
  return {};
}

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<CancellationState>()) {}

bool CancellationTokenSource::IsCancellationRequested() const { return state_->canceled.load(); }

void CancellationTokenSource::Cancel() { state_->Cancel(); }

void CancellationTokenSource::CancelAfter(int milliseconds) {
  if (milliseconds <= 0) {
    Cancel();
    return;
  }
  AsyncScheduler& scheduler = AsyncScheduler::Current();
  // A weak reference keeps a pending timer from holding the state alive; if everyone else let go
  // of it, the timer does nothing.
  std::weak_ptr<CancellationState> weak = state_;
  scheduler.AddTimer(scheduler.Context().GetClock().Now() + milliseconds / 1000.0, [weak] {
    if (auto s = weak.lock()) s->Cancel();
  });
}

}  // namespace engine
