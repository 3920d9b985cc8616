#include "engine/events/SnapshotReaders.h"

#include "engine/core/Sanitizers.h"

#include <algorithm>
#include <mutex>
#include <vector>

#if defined(__linux__)
#include <linux/membarrier.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine::detail {

namespace {

// Retired objects wait in batches of about this many before a writer frees them itself, so that a
// scene's worth of destroyed events costs a few heavy barriers, not one each.
constexpr std::size_t kBatch = 64;

struct RetiredObject {
  void* p;
  void (*destroy)(void*);
};

// Never destroyed: threads may end (and retire memory) while the process shuts down.
struct Registry {
  std::mutex guard;
  // The read counts of the threads that have read, each until its thread ends.
  std::vector<const void*> threads;
  std::vector<RetiredObject> retired;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;
  return *registry;
}

bool HeavyBarrierAvailable() {
#if defined(__linux__) && defined(__NR_membarrier)
  if (kThreadSanitizer) return false;
  const long supported = syscall(__NR_membarrier, MEMBARRIER_CMD_QUERY, 0, 0);
  if (supported < 0 || (supported & MEMBARRIER_CMD_PRIVATE_EXPEDITED) == 0) return false;
  return syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
#else
  return false;
#endif
}

// With fast reads, makes every thread's last count stores visible. Without, reads and this side both
// use sequentially consistent operations (the list's store, the count loads), which order them.
void HeavyBarrier(bool fast) {
#if defined(__linux__) && defined(__NR_membarrier)
  if (fast) syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
#endif
  (void)fast;
}

}  // namespace

// Makes the writers forget the thread's counts when the thread ends. The counts stay non-zero, so a
// read from a later thread-local destructor does not register counts nobody would remove.
struct ThreadCountsOwner {
  const SnapshotReaders::Counts* counts = nullptr;
  ~ThreadCountsOwner() {
    if (!counts) return;
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.guard);
    std::erase(reg.threads, counts);
    const SnapshotReaders::Counts* expected = counts;
    SnapshotReaders::blocker_.compare_exchange_strong(expected, nullptr);
  }
};

std::atomic<bool> SnapshotReaders::fast_{false};
std::atomic<bool> SnapshotReaders::pending_{false};
std::atomic<const SnapshotReaders::Counts*> SnapshotReaders::blocker_{nullptr};

void SnapshotReaders::EnterSlowly() {
  if (counts_.began.load(std::memory_order_relaxed) == 0) RegisterThread();
  const uint64_t began = counts_.began.load(std::memory_order_relaxed);
  if (began & kFast) {
    counts_.began.store(began + kStep, std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_seq_cst);
  } else {
    counts_.began.fetch_add(kStep, std::memory_order_seq_cst);
  }
}

void SnapshotReaders::RegisterThread() {
  static std::once_flag decided;
  std::call_once(decided, [] { fast_.store(HeavyBarrierAvailable(), std::memory_order_relaxed); });
  thread_local ThreadCountsOwner owner;
  owner.counts = &counts_;
  // Both counts start equal: the thread is outside any read.
  const uint64_t start = fast_.load(std::memory_order_relaxed) ? kFast : kStep;
  counts_.began.store(start, std::memory_order_relaxed);
  counts_.ended.store(start, std::memory_order_relaxed);
  Registry& reg = TheRegistry();
  std::lock_guard lock(reg.guard);
  reg.threads.push_back(&counts_);
}

void SnapshotReaders::LeftWhilePending() {
  const Counts* blocker = blocker_.load(std::memory_order_relaxed);
  if (blocker == nullptr || blocker == &counts_) Reclaim();
}

void SnapshotReaders::Retire(void* p, void (*destroy)(void*)) {
  Registry& reg = TheRegistry();
  std::size_t waiting;
  {
    std::lock_guard lock(reg.guard);
    reg.retired.push_back({p, destroy});
    waiting = reg.retired.size();
  }
  if (waiting % kBatch != 0) return;
  // A writer inside a read of its own would only find itself in the way; its outermost leave frees.
  if (counts_.began.load(std::memory_order_relaxed) != counts_.ended.load(std::memory_order_relaxed)) {
    blocker_.store(nullptr, std::memory_order_relaxed);
    pending_.store(true, std::memory_order_relaxed);
    return;
  }
  Reclaim();
}

std::size_t SnapshotReaders::Reclaim() {
  Registry& reg = TheRegistry();
  std::vector<RetiredObject> batch;
  {
    std::lock_guard lock(reg.guard);
    if (reg.retired.empty()) return 0;
    // Everything taken here was unpublished before this point.
    batch.swap(reg.retired);
    HeavyBarrier(fast_.load(std::memory_order_relaxed));
    for (const void* t : reg.threads) {
      const auto* counts = static_cast<const Counts*>(t);
      if (counts->Reading()) {
        reg.retired.swap(batch);
        blocker_.store(counts, std::memory_order_relaxed);
        pending_.store(true, std::memory_order_relaxed);
        return reg.retired.size();
      }
    }
    blocker_.store(nullptr, std::memory_order_relaxed);
    pending_.store(false, std::memory_order_relaxed);
  }
  // Outside the lock: destroying an event's state may retire nothing, but it frees lists.
  for (const RetiredObject& o : batch) o.destroy(o.p);
  return 0;
}

}  // namespace engine::detail
