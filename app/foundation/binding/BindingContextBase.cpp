#include "app/foundation/binding/BindingContextBase.h"

#include <utility>

#include "app/foundation/binding/SingletonDuplicates.h"
#include "app/foundation/binding/ValueIdentity.h"

namespace Lumard::Binding::BindingBehaviours {

void BindingContextBase::OnCreate() {
  fields.bindableComponentContext = detail::SingletonDuplicates::Resolve(fields.bindableComponentContext);
  if (fields.bindableComponentContext) bindingContext_ = engine::Value::Of(fields.bindableComponentContext);
}

engine::Value BindingContextBase::BindingContext() const {
  // The editor-assigned component may be a duplicate manager created after this holder: it was
  // still alive at this holder's creation and destroyed itself only then.
  return detail::SingletonDuplicates::Resolve(bindingContext_);
}

void BindingContextBase::BindingContext(engine::Value value) {
  if (detail::SameObject(value, bindingContext_)) return;
  engine::Value old = std::exchange(bindingContext_, std::move(value));
  // The raise gets its own copy: a subscriber that sets the context again must not change the
  // values this raise hands to the later subscribers.
  engine::Value current = bindingContext_;
  OnBindingContextChanged.Raise(this, old, current);
}

}  // namespace Lumard::Binding::BindingBehaviours
