/*
 * Hands out a limited number of slots through one line of blocking and awaiting waiters. Wait and
 * WaitAsync take a free slot or join the line; Release serves the front of it and raises the count
 * only when nobody waits. The mutex guards the count, the line and the granted flags.
 */
#include "app/foundation/cache/AsyncSemaphore.h"

#include "engine/core/Exceptions.h"

namespace Lumard::Cache::Data {

AsyncSemaphore::AsyncSemaphore(int initialCount, int maxCount) : count_(initialCount), maxCount_(maxCount) {
  if (maxCount < 1) throw engine::ArgumentException("A semaphore needs at least one slot.");
  if (initialCount < 0 || initialCount > maxCount) {
    throw engine::ArgumentException("A semaphore's free slots must lie between 0 and its maximum.");
  }
}

void AsyncSemaphore::Wait() {
  std::unique_lock lock(mutex_);
  // A newcomer may not overtake the line.
  if (count_ > 0 && waiters_.empty()) {
    --count_;
    return;
  }
  auto waiter = std::make_shared<Waiter>();
  waiters_.push_back(waiter);
  granted_.wait(lock, [&] { return waiter->granted; });
}

engine::Task<void> AsyncSemaphore::WaitAsync() {
  std::lock_guard lock(mutex_);
  if (count_ > 0 && waiters_.empty()) {
    --count_;
    return engine::Task<void>::CompletedTask();
  }
  auto waiter = std::make_shared<Waiter>();
  waiter->source.emplace();
  waiters_.push_back(waiter);
  return waiter->source->Task();
}

void AsyncSemaphore::Release() {
  std::shared_ptr<Waiter> next;
  {
    std::lock_guard lock(mutex_);
    if (waiters_.empty()) {
      if (count_ >= maxCount_) throw engine::InvalidOperationException("The semaphore has no slot taken to give back.");
      ++count_;
      return;
    }
    next = std::move(waiters_.front());
    waiters_.pop_front();
    // The slot changes hands without touching count_: with one slot and one waiter, the count
    // stays 0 across the Release.
    next->granted = true;
    if (!next->source) {
      // Blocked threads share one condition variable, so all are woken and each checks its own
      // flag; waking just one could pick the wrong thread and leave the granted one asleep.
      granted_.notify_all();
      return;
    }
  }
  // Completed outside the lock: on the main thread the awaiter resumes inside this call and may take
  // or give back this semaphore again.
  next->source->TrySetResult();
}

int AsyncSemaphore::CurrentCount() const {
  std::lock_guard lock(mutex_);
  return count_;
}

}  // namespace Lumard::Cache::Data
