/*
 * Keeps the open remaps of a thread as a stack linked through previous_, so nested ones must close
 * in reverse order; Lookup asks only the innermost.
 */
#include "engine/scene/RefRemap.h"

namespace engine {

namespace {
thread_local RefRemap* current = nullptr;
}

RefRemap::RefRemap(const std::unordered_map<const Object*, Object*>& map) : map_(map), previous_(current) {
  current = this;
}

RefRemap::~RefRemap() { current = previous_; }

Object* RefRemap::Lookup(const Object* original) {
  if (!current || !original) return nullptr;
  auto it = current->map_.find(original);
  return it == current->map_.end() ? nullptr : it->second;
}

}  // namespace engine
