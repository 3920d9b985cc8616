#include "engine/scene/ComponentPool.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

#include "engine/core/Sanitizers.h"

namespace engine {

namespace {

constexpr bool kPooled = !kAddressSanitizer;

// Fine size classes keep components of different classes apart more often.
constexpr std::size_t kGranule = 8;
constexpr std::size_t kLargestPooled = 512;
constexpr std::size_t kBlockBytes = std::size_t{64} * 1024;

struct FreeSlot {
  FreeSlot* next;
};

struct SizeClass {
  FreeSlot* free = nullptr;
  unsigned char* next = nullptr;  // the unused rest of the newest block
  std::size_t room = 0;
};

// Never destroyed: components of persistent objects may outlive static destruction order.
struct Pools {
  std::mutex guard;
  std::array<SizeClass, kLargestPooled / kGranule> classes;
  std::vector<void*> blocks;
};

// Blocks start on a cache line, so slots of a multiple of 64 bytes never straddle two.
constexpr std::align_val_t kBlockAlignment{64};

Pools& ThePools() {
  static Pools* pools = new Pools;
  return *pools;
}

std::size_t ClassOf(std::size_t size) { return (size + kGranule - 1) / kGranule - 1; }

}  // namespace

void* ComponentPool::Allocate(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargestPooled) return ::operator new(size);
  Pools& pools = ThePools();
  const std::size_t slot = (ClassOf(size) + 1) * kGranule;
  std::lock_guard lock(pools.guard);
  SizeClass& c = pools.classes[ClassOf(size)];
  if (c.free) {
    FreeSlot* s = c.free;
    c.free = s->next;
    return s;
  }
  if (c.room < slot) {
    pools.blocks.push_back(::operator new(kBlockBytes, kBlockAlignment));
    c.next = static_cast<unsigned char*>(pools.blocks.back());
    c.room = kBlockBytes;
  }
  void* p = c.next;
  c.next += slot;
  c.room -= slot;
  return p;
}

void ComponentPool::Free(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (!kPooled || size == 0 || size > kLargestPooled) {
    ::operator delete(p);
    return;
  }
  Pools& pools = ThePools();
  std::lock_guard lock(pools.guard);
  SizeClass& c = pools.classes[ClassOf(size)];
  c.free = new (p) FreeSlot{c.free};
}

}  // namespace engine
