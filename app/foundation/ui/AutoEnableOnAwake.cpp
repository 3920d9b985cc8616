#include "app/foundation/ui/AutoEnableOnAwake.h"

#include "engine/scene/SceneObject.h"

namespace quor {

void AutoEnableOnAwake::OnCreate() {
  // Copies: activating an object runs its callbacks, which may change these lists.
  const auto toEnable = fields.objectsToEnable;
  const auto toDisable = fields.objectsToDisable;
  for (const auto& ref : toEnable)
    if (engine::SceneObject* object = ref.Get(); object && !object->ActiveSelf()) object->SetActive(true);
  for (const auto& ref : toDisable)
    if (engine::SceneObject* object = ref.Get(); object && object->ActiveSelf()) object->SetActive(false);
}

}  // namespace quor
