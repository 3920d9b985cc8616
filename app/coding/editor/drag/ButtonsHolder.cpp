/*
 * Collects the canvas groups under this object at start and addresses them by their position in
 * that search, with tab 0 chosen first.
 */
#include "app/coding/editor/drag/ButtonsHolder.h"

namespace quor {

void ButtonsHolder::OnStart() {
  buttons_.clear();
  for (auto* group : GetSceneObject().GetComponentsInChildren<engine::CanvasGroup>(true)) buttons_.emplace_back(group);
  SetActiveButton(0);
}

// An index that matches no button, such as -1, fades them all.
void ButtonsHolder::SetActiveButton(std::int32_t index) {
  for (size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i])
      buttons_[i]->Alpha(static_cast<std::int32_t>(i) == index ? fields.activeAlpha : fields.inactiveAlpha);
}

// An index outside the list is ignored.
void ButtonsHolder::SetButtonEnabled(std::int32_t index, bool enabled) {
  if (index < 0 || static_cast<size_t>(index) >= buttons_.size() || !buttons_[static_cast<size_t>(index)]) return;
  buttons_[static_cast<size_t>(index)]->GetSceneObject().SetActive(enabled);
}

}  // namespace quor
