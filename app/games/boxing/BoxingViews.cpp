/*
 * Keeps the boxing views in step with the scene and match managers. OnStart subscribes to the
 * property changes of both, and Apply recomputes every view from their current state instead of
 * from the event, so the order in which changes arrive does not matter.
 */
#include "app/games/boxing/BoxingViews.h"

namespace Morvane::Quor::Boxing {

namespace {
void Show(const engine::Ref<engine::SceneObject>& view, bool shown) {
  if (engine::SceneObject* o = view.Get())
    if (o->ActiveSelf() != shown) o->SetActive(shown);
}
}  // namespace

void BoxingViews::OnStart() {
  if (BoxingSceneManager* scene = fields.scene.Get())
    sceneChanges_ = scene->PropertyChanged.Connect([this](auto*, const auto&) { Apply(); });
  if (BoxingGameManager* match = fields.match.Get())
    matchChanges_ = match->PropertyChanged.Connect([this](auto*, const auto& e) {
      // The clock and countdown change every frame and decide nothing here.
      if (e.PropertyName != "CurrentTimeInSeconds" && e.PropertyName != "CurrentCountdown") Apply();
    });
  // State set before the connections existed raised no event here, so it is applied once directly.
  Apply();
}

void BoxingViews::OnDestroy() {
  sceneChanges_.Disconnect();
  matchChanges_.Disconnect();
}

void BoxingViews::Apply() {
  const BoxingSceneManager* scene = fields.scene.Get();
  const BoxingGameManager* match = fields.match.Get();
  if (!scene || !match) return;
  const BoxingSceneStatus status = scene->CurrentBoxingSceneStatus();
  Show(fields.readyView, scene->ShowReadyPopup());
  Show(fields.infoView, scene->ShowInfo());
  Show(fields.exitView, scene->ShowExitPopup());
  // The exit view takes precedence: a paused match hides its pause view while the exit question is
  // open and shows it again once that flag clears.
  Show(fields.pauseView, match->GamePaused() && !scene->ShowExitPopup());
  Show(fields.countdownView, status == BoxingSceneStatus::Countdown && !scene->ShowReadyPopup());
  Show(fields.knockoutBanner, match->ActualKo());
  Show(fields.resultView, status == BoxingSceneStatus::TimesUp && !scene->ShowExitPopup());
}

}  // namespace Morvane::Quor::Boxing
