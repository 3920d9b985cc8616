/*
 * Holds the action id that the binding delivered last, and on a press uses it to delete the stored
 * action before destroying the scene object that shows it.
 */
#include "app/robot/training/BoundDeleteButton.h"

#include "app/robot/control/QuorControlManager.h"
#include "engine/scene/World.h"

namespace quor {

void BoundDeleteButton::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundDeleteButton&>(source).fields;
}

void BoundDeleteButton::OnTargetPropertyChanged(const engine::Value& sender,
                                                const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  // Replaces the id on every change; a value that is no text clears it, and a press then does
  // nothing.
  actionId_ = e.NewValue.TryAs<std::string>();
}

void BoundDeleteButton::DeleteUserActionPressed() {
  if (!actionId_) return;
  IQuorControl* control = QuorControlManager::FindControlFor("BoundDeleteButton");
  // Without a facade nothing is deleted, so the item stays on the screen.
  if (!control) return;
  // The id is copied first: destroying the item destroys this component too.
  const std::string id = *actionId_;
  control->DeleteUserAction(id);
  engine::SceneObject* item = fields.item.Get();
  engine::CurrentWorld().Destroy(item ? *item : GetSceneObject());
}

}  // namespace quor
