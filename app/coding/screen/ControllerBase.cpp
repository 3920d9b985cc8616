#include "app/coding/screen/ControllerBase.h"

#include <utility>

#include "app/coding/kit/UIAnimator.h"
#include "app/coding/screen/CodingManager.h"
#include "engine/async/Waits.h"

namespace quor {

void ControllerBase::StartUp() { StartRoutine(InitializeAsync()); }

engine::Routine ControllerBase::InitializeAsync() {
  co_await engine::WaitForSeconds(controllerFields.delay);
  if (audioSource_ && controllerFields.onAppearing) audioSource_->PlayOneShot(controllerFields.onAppearing);
}

engine::Routine ControllerBase::AnimateOnStartAsync(engine::Ref<UIAnimator> animator, bool initializeOut,
                                                    bool animateIn) {
  if (!animator) co_return;
  engine::Routine place = initializeOut ? animator->AnimateOut(false, true) : animator->AnimateIn(false, true);
  co_await std::move(place);
  // The slide in runs on the zone itself, so it goes on whatever happens to this routine.
  if (animateIn && animator) animator->StartRoutine(animator->AnimateIn(true, false));
}

void ControllerBase::ChangeScene(int index) {
  if (isBusy_) return;
  isBusy_ = true;
  // The robot is stopped before the screen goes: a program step or an action still under way would
  // otherwise keep it driving in the next scene.
  CodingManager::StopRobot("ControllerBase.ChangeScene");
  StartRoutine(ChangeSceneAsync(index));
}

engine::Routine ControllerBase::ChangeSceneAsync(int index) {
  (void)index;
  if (audioSource_ && controllerFields.onDisappearing) audioSource_->PlayOneShot(controllerFields.onDisappearing);
  co_await engine::NextFrame();
}

}  // namespace quor
