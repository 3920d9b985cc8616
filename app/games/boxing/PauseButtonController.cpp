/*
 * Lets the scene status decide whether the pause button can be pressed and how opaque it looks.
 * The binding's change events drive both.
 */
#include "app/games/boxing/PauseButtonController.h"

#include "app/games/boxing/BoxingSceneStatus.h"

namespace Morvane::Quor::Boxing {

void PauseButtonController::OnStart() {
  button_ = engine::Ref<engine::Button>(GetComponent<engine::Button>());
  group_ = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
  // Binding comes last, so a status delivered while it starts finds both references filled.
  SingleBoundBehaviour::OnStart();
}

void PauseButtonController::OnTargetPropertyChanged(const engine::Value& sender,
                                                    const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  const std::optional<BoxingSceneStatus> status = e.NewValue.TryAs<BoxingSceneStatus>();
  if (!status) return;
  const bool playing = *status == BoxingSceneStatus::Playing;
  // Button and group are handled separately, so either works without the other.
  if (engine::Button* button = button_.Get()) button->Interactable(playing);
  if (engine::CanvasGroup* group = group_.Get()) group->Alpha(playing ? 1.0f : 0.5f);
}

}  // namespace Morvane::Quor::Boxing
