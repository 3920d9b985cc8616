#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace Lumard::Cache::Data {

// A counting semaphore that threads take by blocking and the main thread may also take by awaiting.
// The cache hands one-slot semaphores to the readers of cached files on worker tasks, and deletions
// on the main thread await them, so taking and giving back work from any thread. Waiters of both
// kinds are served in arrival order: a released slot goes straight to the longest waiter.
class AsyncSemaphore {
 public:
  // A semaphore with `initialCount` free slots of at most `maxCount`. Throws ArgumentException when
  // maxCount is below 1 or initialCount lies outside [0, maxCount].
  AsyncSemaphore(int initialCount, int maxCount);
  AsyncSemaphore(const AsyncSemaphore&) = delete;
  AsyncSemaphore& operator=(const AsyncSemaphore&) = delete;

  // Takes a slot, blocking the calling thread until one is free. Any thread; a main-thread caller must
  // not wait for a slot that only main-thread work gives back.
  void Wait();
  // A task that completes once a slot was taken for the caller: already completed when one is free,
  // otherwise completed by the Release that hands it over (awaiters resume inline when that Release
  // runs on the main thread, in phase 5 when it runs on another thread). Main thread.
  engine::Task<void> WaitAsync();
  // Gives a slot back, to the longest waiter when there is one. Throws InvalidOperationException,
  // changing nothing, when every slot is free already. Any thread.
  void Release();
  // The number of free slots. Any thread.
  int CurrentCount() const;

 private:
  // One waiter in line: an awaiting caller has a completion source, a blocking one waits for `granted`.
  struct Waiter {
    std::optional<engine::TaskCompletionSource<void>> source;
    bool granted = false;
  };

  mutable std::mutex mutex_;
  std::condition_variable granted_;
  std::deque<std::shared_ptr<Waiter>> waiters_;
  int count_;
  const int maxCount_;
};

}  // namespace Lumard::Cache::Data
