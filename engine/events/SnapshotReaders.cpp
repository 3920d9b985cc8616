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
  std::vector<SnapshotReaders::Record*> records;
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

// With fast reads, makes every thread's last depth store visible. Without, reads and this side both
// use sequentially consistent operations (the list's store, the depth loads), which order them.
void HeavyBarrier(bool fast) {
#if defined(__linux__) && defined(__NR_membarrier)
  if (fast) syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0);
#endif
  (void)fast;
}

}  // namespace

// Unregisters the thread's record when the thread ends.
struct ThreadRecordOwner {
  SnapshotReaders::Record* record = nullptr;
  ~ThreadRecordOwner() {
    if (!record) return;
    Registry& reg = TheRegistry();
    std::lock_guard lock(reg.guard);
    std::erase(reg.records, record);
    const SnapshotReaders::Record* expected = record;
    SnapshotReaders::blocker_.compare_exchange_strong(expected, nullptr);
    delete record;
  }
};

std::atomic<bool> SnapshotReaders::fast_{false};
std::atomic<bool> SnapshotReaders::pending_{false};
std::atomic<const SnapshotReaders::Record*> SnapshotReaders::blocker_{nullptr};

SnapshotReaders::Record& SnapshotReaders::RegisterThread() {
  static std::once_flag decided;
  std::call_once(decided, [] { fast_.store(HeavyBarrierAvailable(), std::memory_order_relaxed); });
  thread_local ThreadRecordOwner owner;
  owner.record = new Record;
  Registry& reg = TheRegistry();
  {
    std::lock_guard lock(reg.guard);
    reg.records.push_back(owner.record);
  }
  current_ = owner.record;
  return *owner.record;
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
  const Record* self = current_;
  if (self && self->depth.load(std::memory_order_relaxed) != 0) {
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
    for (Record* r : reg.records) {
      if (r->depth.load(std::memory_order_seq_cst) != 0) {
        reg.retired.swap(batch);
        blocker_.store(r, std::memory_order_relaxed);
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
