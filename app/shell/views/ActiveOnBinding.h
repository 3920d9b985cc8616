#pragma once

#include <vector>

#include "app/foundation/binding/IBindingTrigger.h"
#include "app/foundation/binding/MultiBindingTrigger.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace quor {

// Shows one set of objects while a bound condition holds and another while it does not: the
// section panels of the home page follow its section, a popup's panel its shown flag, the link
// button's face the connection. It sits on an object that stays active, so that it keeps
// following while the objects it switches are hidden.
class ActiveOnBinding : public engine::Component {
 public:
  struct Fields {
    Lumard::Binding::Data::MultiBindingTrigger bindingTrigger;  // the condition, an AND of comparisons
    std::vector<engine::Ref<engine::SceneObject>> shownWhenTrue;
    std::vector<engine::Ref<engine::SceneObject>> shownWhenFalse;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(ActiveOnBinding, fields)

  // A report of the condition: the first set becomes active exactly when it holds, the second
  // exactly when it does not.
  void Apply(Lumard::Binding::Interfaces::IBindingTrigger* sender, bool triggered, const engine::Value& data);

 protected:
  // Shows the false state, then binds the condition, which reports its current state at once
  // when its target exists.
  void OnStart() override;
  void OnDestroy() override { fields.bindingTrigger.Unbind(); }
};

}  // namespace quor
