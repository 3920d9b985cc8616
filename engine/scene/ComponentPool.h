#pragma once

#include <cstddef>

namespace engine {

// The memory of components: slots of a few sizes cut from large blocks, so that components of one
// class lie next to each other in memory and the frame passes walk them with few cache misses. Freed
// slots are reused by later components of their size; blocks are kept for the process's lifetime.
// Builds with the address sanitizer use the ordinary heap, so it still sees stale accesses.
class ComponentPool {
 public:
  static void* Allocate(std::size_t size);
  static void Free(void* p, std::size_t size) noexcept;
};

}  // namespace engine
