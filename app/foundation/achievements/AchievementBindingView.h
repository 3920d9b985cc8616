#pragma once

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace quor {

// Shows a trophy as locked or unlocked from a bound value that is present only for an unlocked
// trophy (an entry's UnlockDate): a present value hides the locked look, a missing one the unlocked
// look. The list makes new items for every change, so a look once hidden is never shown again.
class AchievementBindingView : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    engine::Ref<engine::SceneObject> lockedLook;
    engine::Ref<engine::SceneObject> unlockedLook;
  };
  // Editor fields.
  Fields fields;

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;
};

}  // namespace quor
