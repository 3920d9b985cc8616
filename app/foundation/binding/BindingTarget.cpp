#include "app/foundation/binding/BindingTarget.h"

namespace Lumard::Binding::Data {

void BindingTarget::Bind(const BindingTargetCallback& propertyChangedAction) {
  if (targetComponent) targetObject = engine::Value::Of(targetComponent);
  BindingTargetBase::Bind(propertyChangedAction);
}

}  // namespace Lumard::Binding::Data
