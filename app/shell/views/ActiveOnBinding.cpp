/*
 * Switches two sets of scene objects in opposite directions from one bound condition, starting at
 * the false state and then following each report.
 */
#include "app/shell/views/ActiveOnBinding.h"

namespace quor {

using Lumard::Binding::Interfaces::IBindingTrigger;

void ActiveOnBinding::OnStart() {
  Apply(nullptr, false, {});
  fields.bindingTrigger.Bind(IBindingTrigger::BindingTriggeredAction::Bind(this, &ActiveOnBinding::Apply), false,
                             false);
}

void ActiveOnBinding::Apply(IBindingTrigger*, bool triggered, const engine::Value&) {
  // A reference that yields null is skipped, and the rest still switch.
  for (const auto& o : fields.shownWhenTrue)
    if (engine::SceneObject* object = o.Get()) object->SetActive(triggered);
  for (const auto& o : fields.shownWhenFalse)
    if (engine::SceneObject* object = o.Get()) object->SetActive(!triggered);
}

}  // namespace quor
