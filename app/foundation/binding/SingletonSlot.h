#pragma once

#include "app/foundation/binding/SingletonDuplicates.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/Ref.h"
#include "engine/scene/World.h"

namespace Lumard::Binding::detail {

// The class-wide registration of singleton class T, kept in the runtime context so that a fresh
// context starts with no instance. The reference is weak: once the instance's object is destroyed
// the slot reads empty.
template <class T>
struct SingletonSlot {
  engine::Ref<T> instance;
};

// The live registered instance of T in the current context, or null.
template <class T>
T* FindSingleton() {
  auto* context = engine::RuntimeContext::TryCurrent();
  if (!context) return nullptr;
  auto* slot = context->Store().Find<SingletonSlot<T>>();
  return slot ? slot->instance.Get() : nullptr;
}

// Registers `self` as the instance of T, or, when a live instance exists already, destroys self's
// whole scene object (every component on it, whose remaining creation callbacks then never run)
// and remembers self as a duplicate of T, so that bindings configured with it reach the instance.
// Marks the object persistent when asked. Returns whether self is now the instance.
template <class T>
bool RegisterSingleton(T& self, bool persistent) {
  auto& slot = engine::RuntimeContext::Current().Store().Get<SingletonSlot<T>>();
  T* existing = slot.instance.Get();
  if (existing && existing != &self) {
    SingletonDuplicates::Remember(self, [] { return static_cast<engine::Object*>(FindSingleton<T>()); });
    engine::Destroy(self.GetSceneObject());
    return false;
  }
  slot.instance = engine::Ref<T>(&self);
  if (persistent) engine::MarkPersistent(self.GetSceneObject());
  return true;
}

}  // namespace Lumard::Binding::detail
