#pragma once

#include <string>

#include "app/foundation/binding/BindingTargetBase.h"
#include "engine/scene/Ref.h"

namespace Lumard::Binding::Data {

// A binding target with an editor-assigned root: an observable scene component, which wins over any
// root set by code. A target made by code has no component and binds the root it was given.
class BindingTarget : public BindingTargetBase {
 public:
  // Editor: the observable component whose path is bound; may be empty.
  engine::Ref<IBindingNotify> targetComponent;

  BindingTarget() = default;
  // A target by code: a root and a path, no component.
  BindingTarget(engine::Value root, std::string path) : BindingTargetBase(std::move(root), std::move(path)) {}
  // An editor-style target: a component and a path.
  BindingTarget(engine::Ref<IBindingNotify> component, std::string path)
      : BindingTargetBase(engine::Value(), std::move(path)), targetComponent(std::move(component)) {}

  // Takes the component (when it is alive) as the root, then binds as BindingTargetBase does.
  void Bind(const BindingTargetCallback& propertyChangedAction) override;
  // Points a component or root that names a destroyed duplicate of a singleton manager (a scene's
  // copy of a persistent manager, which destroyed itself at creation) at the registered instance,
  // which is what the configuration means. Bind does it; owners call it before they test the
  // component.
  void ResolveDuplicate();
};

}  // namespace Lumard::Binding::Data
