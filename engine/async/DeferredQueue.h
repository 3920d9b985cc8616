#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class Clock;

// The one queue of deferred main-thread work of a runtime context: calls posted from any thread
// (work, completions from other threads) for phase 5, and calls posted for the end of the frame
// (phase 8). The AsyncScheduler drains it; timers and engine-time wake-ups join the phase-5 work
// there, ordered by the real time at which each came due. Every item carries a sequence number
// from one counter, so items that came due at the same moment keep the order they were made in.
// Thread-safe; after Close (the context ends) posts are refused and their work is dropped.
class DeferredQueue {
 public:
  struct Item {
    double stamp;  // real time at which the item came due
    uint64_t seq;
    std::function<void()> work;
  };

  // The calling thread becomes the main thread.
  explicit DeferredQueue(const Clock& clock);
  DeferredQueue(const DeferredQueue&) = delete;
  DeferredQueue& operator=(const DeferredQueue&) = delete;

  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }
  // The next number of the one ordering counter. Any thread.
  uint64_t NextSequence() { return seq_.fetch_add(1, std::memory_order_relaxed); }

  // Queues work for the next phase 5 that begins after this call; false once the queue is closed.
  bool Post(std::function<void()> work);
  // Queues work for the next phase 8 that begins after this call; false once the queue is closed.
  bool PostToEndOfFrame(std::function<void()> work);

  // For the scheduler (main thread): takes everything queued so far.
  std::vector<Item> TakePosted();
  std::vector<std::function<void()>> TakeEndOfFrame();

  // Refuses further posts and drops what is queued.
  void Close();

 private:
  const Clock* clock_;
  std::thread::id mainThread_;
  std::atomic<uint64_t> seq_{1};
  std::mutex mutex_;
  bool closed_ = false;
  std::vector<Item> posted_;
  std::vector<std::function<void()>> endOfFrame_;
};

}  // namespace engine
