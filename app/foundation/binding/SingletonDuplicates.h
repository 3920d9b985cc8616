#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/values/Value.h"

namespace Lumard::Binding::detail {

// Remembers each duplicate singleton component that destroyed itself at its creation, with the way
// to find its class's registered instance. A scene's copy of a persistent manager is such a
// duplicate: the views, triggers and contexts of that scene are configured with the copy, and they
// bind the registered instance in its place.
//
// Kept per runtime context. An entry lasts while something still refers to the duplicate; entries
// whose duplicate nobody names any more are dropped at the next registration.
class SingletonDuplicates {
 public:
  // Finds the registered instance of one singleton class, or null.
  using InstanceFinder = engine::Object* (*)();

  // Notes that `duplicate` is being destroyed as a duplicate of the class that `instance` finds.
  static void Remember(const engine::Object& duplicate, InstanceFinder instance);

  // The registered instance standing for the destroyed duplicate whose life token this is; null
  // when the token names no duplicate or the class has no live instance.
  static engine::Object* InstanceFor(const std::shared_ptr<engine::Liveness>& token);

  // A reference to the registered instance when `ref` names a destroyed duplicate of a singleton
  // class; `ref` itself otherwise.
  template <class T>
  static engine::Ref<T> Resolve(const engine::Ref<T>& ref) {
    if (ref || !ref.LifeToken()) return ref;
    engine::Object* instance = InstanceFor(ref.LifeToken());
    T* typed = instance ? dynamic_cast<T*>(instance) : nullptr;
    return typed ? engine::Ref<T>(typed) : ref;
  }

  // A value holding the registered instance when `value` holds a destroyed duplicate of a
  // singleton class; `value` itself otherwise.
  static engine::Value Resolve(const engine::Value& value);

 private:
  struct Entry {
    std::weak_ptr<engine::Liveness> duplicate;
    InstanceFinder instance;
  };
  std::vector<Entry> entries_;
};

}  // namespace Lumard::Binding::detail
