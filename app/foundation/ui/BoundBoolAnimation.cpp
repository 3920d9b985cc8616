/*
 * Turns each bound value into a choice between two sequences, then plays the chosen one or snaps
 * it to its end, depending on whether the object is active.
 */
#include "app/foundation/ui/BoundBoolAnimation.h"

#include "engine/scene/SceneObject.h"

namespace quor {

bool BoundBoolAnimation::IsTrue(const engine::Value& value) {
  if (value.Kind() == engine::ValueKind::Bool) return value.As<bool>();
  return !value.IsNone();
}

void BoundBoolAnimation::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  // The cast is unchecked: the source must be a BoundBoolAnimation.
  fields = static_cast<const BoundBoolAnimation&>(source).fields;
}

void BoundBoolAnimation::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  fields.falseAnimation.AnimateImmediate(false, true);
}

void BoundBoolAnimation::OnTargetPropertyChanged(const engine::Value& sender,
                                                 const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  // The inequality works as an exclusive or: a true flag with invert set gives true != true, which
  // picks the false sequence.
  Lumard::Binding::AsyncAnimationSequence& sequence =
      IsTrue(e.NewValue) != fields.invert ? fields.trueAnimation : fields.falseAnimation;
  if (GetSceneObject().ActiveInHierarchy())
    StartRoutine(sequence.AnimateAsync(engine::Ref<engine::Component>(this)));
  else
    sequence.AnimateImmediate(false, true);
}

}  // namespace quor
