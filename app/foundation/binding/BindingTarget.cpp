/*
 * Settles the root before the base class binds it: duplicates are replaced first, then a live
 * component overrides the root.
 */
#include "app/foundation/binding/BindingTarget.h"

#include "app/foundation/binding/SingletonDuplicates.h"

namespace Lumard::Binding::Data {

void BindingTarget::ResolveDuplicate() {
  targetComponent = detail::SingletonDuplicates::Resolve(targetComponent);
  targetObject = detail::SingletonDuplicates::Resolve(targetObject);
}

void BindingTarget::Bind(const BindingTargetCallback& propertyChangedAction) {
  ResolveDuplicate();
  // Must follow ResolveDuplicate: a destroyed duplicate would test as empty here and leave
  // targetObject unchanged.
  if (targetComponent) targetObject = engine::Value::Of(targetComponent);
  BindingTargetBase::Bind(propertyChangedAction);
}

}  // namespace Lumard::Binding::Data
