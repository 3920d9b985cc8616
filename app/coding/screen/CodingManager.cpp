#include "app/coding/screen/CodingManager.h"

#include <exception>
#include <memory>

#include "app/coding/ProgramPlayer.h"
#include "app/foundation/screen/GameManager.h"
#include "app/robot/control/IQuorControl.h"
#include "app/robot/control/QuorControlManager.h"
#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace quor {

void CodingManager::StopAction() {
  auto* control = QuorControlManager::FindControlFor("CodingManager.StopAction");
  if (!control) return;
  try {
    if (!control->IsSimulating()) return;
    control->StopAction();
  } catch (const std::exception& e) {
    // A build without the user-action controller has no action to stop: nothing plays.
    engine::Log::Warning("The action could not be stopped: {}", e.what());
    return;
  }
  control->SetRestPose(true);
}

void CodingManager::StopRobot(std::string_view caller) {
  // The run's next step would drive the robot again after the rest pose: it is asked to stop first.
  if (auto* player = ProgramPlayer::Instance()) player->StopProgram();
  if (auto* control = QuorControlManager::FindControlFor(caller)) {
    try {
      if (control->IsSimulating()) control->StopAction();
    } catch (const std::exception& e) {
      // A build without the user-action controller has no action to stop; the rest pose follows.
      engine::Log::Warning("The action could not be stopped: {}", e.what());
    }
    control->SetRestPose(true);
  }
}

void CodingManager::GoHome() { GoHomeAsync().Forget(); }

engine::Task<void> CodingManager::GoHomeAsync() {
  if (leaving_) co_return;
  leaving_ = true;
  StopRobot("CodingManager.GoHome");
  IsCodingON(false);
  std::shared_ptr<engine::AsyncOperation> load = engine::SceneManager::LoadSceneAsync(0);
  if (!load) co_return;
  load->AllowSceneActivation(false);
  co_await engine::WaitForSeconds(0.5f);
  co_await GameManager::SetScreenOrientationAsync(false, true);
  load->AllowSceneActivation(true);
}

void CodingManager::Describe(engine::PropertyTableBuilder<CodingManager>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("IsCodingON", &CodingManager::IsCodingON);
}

}  // namespace quor
