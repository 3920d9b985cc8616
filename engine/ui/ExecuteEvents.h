#pragma once

#include <typeinfo>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

// Sends pointer and selection events to the handler components of objects. A handler takes events only while it
// is enabled on an active object. Each call is guarded: an exception is logged and the other
// handlers still run. Handlers may destroy or deactivate objects, their own included; handlers
// that died or were disabled by an earlier handler of the same event are skipped.
class ExecuteEvents {
 public:
  template <class Handler, class Data = PointerEventData>
  using Function = void (Handler::*)(Data&);

  // Whether the object has a live, enabled handler of this kind.
  template <class Handler>
  static bool CanHandle(const SceneObject* object) {
    if (!object || !object->IsAlive()) return false;
    for (const auto& c : object->Components())
      if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return true;
    return false;
  }

  // The object itself or its nearest parent that can handle the event, or null.
  template <class Handler>
  static SceneObject* GetEventHandler(SceneObject* object) {
    for (Transform* t = object && object->IsAlive() ? &object->GetTransform() : nullptr; t; t = t->Parent())
      if (CanHandle<Handler>(&t->GetSceneObject())) return &t->GetSceneObject();
    return nullptr;
  }

  // Calls `fn` on every handler of the object; returns whether there was one.
  template <class Handler, class Data>
  static bool Execute(SceneObject* object, Data& data, Function<Handler, Data> fn) {
    if (!object || !object->IsAlive()) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : object->Components())
      if (c->IsAlive() && c->IsActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& h : handlers) {
      Component* c = h.Get();
      if (!c || !c->IsActiveAndEnabled()) continue;
      Handler* handler = dynamic_cast<Handler*>(c);
      GuardedCallback(typeid(*c), "UI event", [&] { (handler->*fn)(data); });
    }
    return !handlers.empty();
  }

  // Sends the event to the nearest object from `object` upwards that handles it; returns that
  // object, or null when none does.
  template <class Handler, class Data>
  static SceneObject* ExecuteHierarchy(SceneObject* object, Data& data, Function<Handler, Data> fn) {
    SceneObject* target = GetEventHandler<Handler>(object);
    if (target) Execute<Handler, Data>(target, data, fn);
    return target;
  }
};

}  // namespace engine
