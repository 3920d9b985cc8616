#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine::detail {

// A thread's reads (see SnapshotReaders). Both start at the same non-zero value when the thread
// becomes known, so 0 means unknown; 64 bits never wrap.
struct ReadCounts {
  std::atomic<uint64_t> began{0};
  std::atomic<uint64_t> ended{0};
  // Whether the thread is inside a read, as another thread sees it.
  bool Reading() const {
    const uint64_t e = ended.load(std::memory_order_seq_cst);
    return began.load(std::memory_order_seq_cst) != e;
  }
};

// Lets raises read a published subscriber list with neither a lock nor a read-modify-write: the
// cost of safety is moved to the rare side, the writers who retire an old list.
//
// Each thread that raises counts the reads it began and the reads it ended, in two words that only
// it writes; it is inside a read while they differ. A read is two plain stores, one to each word,
// which matters because a raise is a handful of instructions and stores are what it spends its time
// on; two words rather than one depth keep the next raise's begin from waiting on this raise's end.
// A writer publishes the new list, then hands the old one to Retire. Retired memory is freed in
// batches, after a heavy barrier (membarrier on Linux) that makes every thread's last stores
// visible, and only when every thread is seen outside any read: a read that began before the list
// was unpublished is then over, and one that began later loaded the new list. Where the heavy
// barrier is missing (or under the thread sanitizer, which does not model it) reads use
// sequentially consistent operations instead and the writer's side needs no barrier.
//
// A thread stops being known to the writers with the thread-local objects made at its first read;
// a raise from the destructor of a thread-local object made before that read is not supported.
class SnapshotReaders {
 public:
  // Begins a read on this thread; every Enter is matched by one Leave on the same thread.
  static void Enter() {
    const uint64_t began = counts_.began.load(std::memory_order_relaxed);
    if (began & kFast) [[likely]] {
      counts_.began.store(began + kStep, std::memory_order_relaxed);
      std::atomic_signal_fence(std::memory_order_seq_cst);
    } else {
      EnterSlowly();
    }
  }

  // Ends a read; the outermost read of a thread frees retired memory when a batch waits for it.
  static void Leave() {
    const uint64_t ended = counts_.ended.load(std::memory_order_relaxed) + kStep;
    counts_.ended.store(ended, std::memory_order_release);
    if (pending_.load(std::memory_order_relaxed) && ended == counts_.began.load(std::memory_order_relaxed))
      LeftWhilePending();
  }

  // Hands over memory that no new read can reach; `destroy(p)` runs once no read that began before
  // this call is still running (at the latest when a later batch is freed).
  static void Retire(void* p, void (*destroy)(void*));

  // Frees every retired object whose readers are gone now; returns how many are still waiting.
  static std::size_t Reclaim();

 private:
  using Counts = ReadCounts;

  // Counts step by two and keep their lowest bit, which tells how this thread begins its reads: set
  // when the writers use the heavy barrier (a plain store is enough), clear for sequentially
  // consistent reads, and for a thread not known yet (both counts still 0).
  static constexpr uint64_t kFast = 1;
  static constexpr uint64_t kStep = 2;

  // Begins a read that needs more than a plain store: the thread's first, or one without the heavy
  // barrier.
  static void EnterSlowly();
  // Makes this thread known to the writers.
  static void RegisterThread();
  // The outermost read ended while a batch waits: frees it unless another thread is in the way.
  static void LeftWhilePending();
  friend struct ThreadCountsOwner;

  // Constant-initialised and trivially destructible, so reaching it costs one thread-local access.
  static inline thread_local Counts counts_;
  // True when writers use the heavy barrier, so reads need only a compiler barrier. Decided before
  // the first thread becomes known; each thread keeps it in its counts' lowest bit.
  static std::atomic<bool> fast_;
  // True while a batch of retired memory waits for the next outermost leave to free it.
  static std::atomic<bool> pending_;
  // The thread that was inside a read when freeing last failed; only its own leave (or the next
  // batch) tries again, so a long read on another thread does not make every leave retry.
  static std::atomic<const Counts*> blocker_;
};

}  // namespace engine::detail
