#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace engine::detail {

// Lets raises read a published subscriber list with neither a lock nor a read-modify-write: the
// cost of safety is moved to the rare side, the writers who retire an old list.
//
// Each thread that raises has a record with its nesting depth of reads, which only that thread
// writes. A writer publishes the new list, then hands the old one to Retire. Retired memory is freed
// in batches, after a heavy barrier (membarrier on Linux) that makes every thread's last depth
// store visible, and only when every thread is seen outside any read: a read that began before the
// list was unpublished is then over, and one that began later loaded the new list. Where the heavy
// barrier is missing (or under the thread sanitizer, which does not model it) reads use
// sequentially consistent operations instead and the writer's side needs no barrier.
//
// A thread's record ends with the thread-local objects made at its first read; a raise from the
// destructor of a thread-local object made before that read is not supported.
class SnapshotReaders {
 public:
  struct Record {
    std::atomic<uint32_t> depth{0};
  };

  // Begins a read on this thread; pass the record to Leave when the read ends.
  static Record& Enter() {
    Record* r = current_;
    if (r == nullptr) r = &RegisterThread();
    const uint32_t depth = r->depth.load(std::memory_order_relaxed);
    if (fast_.load(std::memory_order_relaxed)) {
      r->depth.store(depth + 1, std::memory_order_relaxed);
      std::atomic_signal_fence(std::memory_order_seq_cst);
    } else {
      r->depth.fetch_add(1, std::memory_order_seq_cst);
    }
    return *r;
  }

  // Ends a read; the outermost read of a thread frees retired memory when a batch waits for it.
  static void Leave(Record& r) {
    const uint32_t depth = r.depth.load(std::memory_order_relaxed) - 1;
    r.depth.store(depth, std::memory_order_release);
    if (depth == 0 && pending_.load(std::memory_order_relaxed)) {
      const Record* blocker = blocker_.load(std::memory_order_relaxed);
      if (blocker == nullptr || blocker == &r) Reclaim();
    }
  }

  // Hands over memory that no new read can reach; `destroy(p)` runs once no read that began before
  // this call is still running (at the latest when a later batch is freed).
  static void Retire(void* p, void (*destroy)(void*));

  // Frees every retired object whose readers are gone now; returns how many are still waiting.
  static std::size_t Reclaim();

 private:
  static Record& RegisterThread();
  friend struct ThreadRecordOwner;

  static inline thread_local Record* current_ = nullptr;
  // True when writers use the heavy barrier, so reads need only a compiler barrier.
  static std::atomic<bool> fast_;
  // True while a batch of retired memory waits for the next outermost leave to free it.
  static std::atomic<bool> pending_;
  // The record that was inside a read when freeing last failed; only its own leave (or the next
  // batch) tries again, so a long read on another thread does not make every leave retry.
  static std::atomic<const Record*> blocker_;
};

}  // namespace engine::detail
