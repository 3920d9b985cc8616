#pragma once

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/foundation/binding/SingletonSlot.h"
#include "engine/scene/Ref.h"
#include "engine/values/PropertyTable.h"

namespace Lumard::Binding {

// An observable manager component of which one instance per class T (the concrete manager itself)
// is reachable through Instance. The first component of the class created in the context registers
// itself; one created while a live instance exists destroys its whole scene object at creation.
// There is no creation on demand: Instance is none until a component of the class was created, and
// none again once that component's object is destroyed.
template <class T>
class BindableSingleton : public BindableComponentBase {
 public:
  // Editor field: keeps the registered instance's object across scene loads.
  bool persistent = false;

  // The registered instance, or null when none is alive.
  static T* Instance() { return detail::FindSingleton<T>(); }

  // Classes with editor fields of their own copy these too (call this base first).
  void CopyEditorFields(const engine::Component& source) override {
    persistent = static_cast<const BindableSingleton&>(source).persistent;
  }

  ENGINE_DESCRIBED(BindableSingleton)

 protected:
  // Creation runs the registration; subclasses do their creation-time set-up in SuccessfulAwake,
  // which only the surviving instance reaches.
  void OnCreate() final { RegisterInstance(); }

  // Registers this component as the instance (or destroys a duplicate's object), keeps the object
  // across loads when `persistent` is set, then calls SuccessfulAwake. Returns whether this is the
  // instance; an override calls the base first and stops when it returns false.
  virtual bool RegisterInstance() {
    if (!detail::RegisterSingleton<T>(static_cast<T&>(*this), persistent)) return false;
    SuccessfulAwake();
    return true;
  }

  // Creation-time set-up of the instance; empty here, overriders call the base first.
  virtual void SuccessfulAwake() {}
};

template <class T>
void BindableSingleton<T>::Describe(engine::PropertyTableBuilder<BindableSingleton<T>>& table) {
  table.template Base<BindableComponentBase>();
  table.AddStatic("Instance", [] { return engine::Ref<T>(Instance()); });
}

}  // namespace Lumard::Binding
