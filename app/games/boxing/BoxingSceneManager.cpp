#include "app/games/boxing/BoxingSceneManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace Morvane::Quor::Boxing {

namespace {
// Engine time between the start of the held home load and its activation.
constexpr float kHomeLoadWaitSeconds = 0.5f;
}  // namespace

void BoxingSceneManager::OnStart() {
  CurrentBoxingSceneStatus(BoxingSceneStatus::Popup);
  ShowReadyPopup(true);
}

void BoxingSceneManager::SetCurrentBoxingSceneStatus(int status) {
  if (status < 0 || status > static_cast<int>(BoxingSceneStatus::Lost)) {
    engine::Log::Warning("BoxingSceneManager: {} is no scene status; the status stays.", status);
    return;
  }
  CurrentBoxingSceneStatus(static_cast<BoxingSceneStatus>(status));
}

void BoxingSceneManager::ConfirmGoHome(bool confirmed) {
  ShowExitPopup(false);
  if (confirmed) engine::Forget(GoHome());
}

engine::Task<void> BoxingSceneManager::GoHome() {
  // A second answer while the way home runs would start a second load; it is ignored.
  if (leaving_) co_return;
  leaving_ = true;
  CurrentBoxingSceneStatus(BoxingSceneStatus::None);
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(0);
  if (!load) co_return;  // logged by the scene manager
  load->AllowSceneActivation(false);
  co_await engine::WaitForSeconds(kHomeLoadWaitSeconds);
  load->AllowSceneActivation(true);
}

void BoxingSceneManager::Describe(engine::PropertyTableBuilder<BoxingSceneManager>& table) {
  table.Base<Lumard::Binding::BindableSingleton<BoxingSceneManager>>();
  table.Add("CurrentBoxingSceneStatus", &BoxingSceneManager::CurrentBoxingSceneStatus);
  table.Add("ShowInfo", &BoxingSceneManager::ShowInfo);
  table.Add("ShowReadyPopup", &BoxingSceneManager::ShowReadyPopup);
  table.Add("ShowExitPopup", &BoxingSceneManager::ShowExitPopup);
}

}  // namespace Morvane::Quor::Boxing
