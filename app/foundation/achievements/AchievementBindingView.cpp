/*
 * Reacts to a bound unlock value by deactivating whichever of the two looks does not apply, and
 * does nothing if that look is unassigned.
 */
#include "app/foundation/achievements/AchievementBindingView.h"

namespace quor {

void AchievementBindingView::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  // The cast is unchecked, so `source` must be an AchievementBindingView.
  fields = static_cast<const AchievementBindingView&>(source).fields;
}

void AchievementBindingView::OnTargetPropertyChanged(const engine::Value&,
                                                     const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  engine::SceneObject* hidden = (e.NewValue.IsNone() ? fields.unlockedLook : fields.lockedLook).Get();
  if (hidden) hidden->SetActive(false);
}

}  // namespace quor
