/*
 * Slides the six zones through the screen's start and end. On leaving, the base step, the
 * background fade and the zones' slides run side by side under one WaitAll, so the slowest decides
 * when the scene loads.
 */
#include "app/coding/screen/CodingController.h"

#include <utility>
#include <vector>

#include "app/coding/kit/AnimationUtils.h"
#include "app/coding/kit/WaitAll.h"
#include "engine/scene/SceneManager.h"

namespace quor {

std::array<engine::Ref<UIAnimator>, 6> CodingController::Zones() const {
  return {fields.bottomZone, fields.left, fields.codingText, fields.saveButton, fields.openButton, fields.blocksZone};
}

void CodingController::StartUp() {
  StartRoutine(InitializeAsync());
  for (const auto& zone : Zones()) StartRoutine(AnimateOnStartAsync(zone, true, true));
}

engine::Routine CodingController::ChangeSceneAsync(int index) {
  std::vector<engine::Routine> steps;
  steps.push_back(ControllerBase::ChangeSceneAsync(index));
  steps.push_back(AnimationUtils::FadeToTargetAsync(controllerFields.currentBackground, 0, controllerFields.duration,
                                                    controllerFields.curve));
  // A zone still sliding in drops this request and its routine ends at once, so the load does not
  // wait for that zone.
  for (const auto& zone : Zones())
    if (zone) steps.push_back(zone->AnimateOut(false, false));
  WaitAll all(*this, std::move(steps));
  co_await all;
  engine::SceneManager::LoadScene(index);
}

}  // namespace quor
