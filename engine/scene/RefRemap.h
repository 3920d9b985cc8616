#pragma once

#include <unordered_map>

namespace engine {

class Object;

// While one is open on this thread, copying a Ref that points into the map gives a Ref to the
// mapped object instead. Copying a live object's tree opens one, so that references inside the
// copied tree point to the copies.
class RefRemap {
 public:
  explicit RefRemap(const std::unordered_map<const Object*, Object*>& map);
  RefRemap(const RefRemap&) = delete;
  RefRemap& operator=(const RefRemap&) = delete;
  ~RefRemap();

  // The counterpart of an object under the innermost open remap, or null.
  static Object* Lookup(const Object* original);

 private:
  const std::unordered_map<const Object*, Object*>& map_;
  RefRemap* previous_;
};

}  // namespace engine
