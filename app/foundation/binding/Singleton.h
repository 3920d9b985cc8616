#pragma once

#include "app/foundation/binding/SingletonSlot.h"
#include "engine/scene/Component.h"

namespace Lumard::Binding {

// The one-instance rule of BindableSingleton for scene components that need no change notification
// (the localization manager, the profile creator, parts of the block editor).
template <class T>
class Singleton : public engine::Component {
 public:
  // Editor field: keeps the registered instance's object across scene loads.
  bool persistent = false;

  // The registered instance, or null when none is alive.
  static T* Instance() { return detail::FindSingleton<T>(); }

  // Classes with editor fields of their own copy these too (call this base first).
  void CopyEditorFields(const engine::Component& source) override {
    persistent = static_cast<const Singleton&>(source).persistent;
  }

 protected:
  void OnCreate() final { RegisterInstance(); }

  // As BindableSingleton::RegisterInstance.
  virtual bool RegisterInstance() {
    if (!detail::RegisterSingleton<T>(static_cast<T&>(*this), persistent)) return false;
    SuccessfulAwake();
    return true;
  }

  virtual void SuccessfulAwake() {}
};

}  // namespace Lumard::Binding
