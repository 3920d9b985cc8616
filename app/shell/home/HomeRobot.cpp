#include "app/shell/home/HomeRobot.h"

#include <algorithm>
#include <random>

#include "engine/async/Waits.h"
#include "engine/core/RuntimeContext.h"
#include "engine/ui/Screen.h"

namespace quor {

namespace {

// The pauses between stretches, one generator per run.
struct StretchRandom {
  std::mt19937 random{std::random_device{}()};
};

}  // namespace

void HomeRobot::OnCreate() { animator_ = GetComponent<engine::Animator>(); }

float HomeRobot::ScaleForAspect(float aspect) const {
  float t = (aspect - fields.minAspect) / (fields.maxAspect - fields.minAspect);
  if (!fields.unclampedScale) t = std::clamp(t, 0.0f, 1.0f);
  return fields.minScale + t * (fields.maxScale - fields.minScale);
}

void HomeRobot::UpdateAspectScale() {
  const int height = engine::Screen::Height();
  if (height <= 0) return;
  const float scale = ScaleForAspect(static_cast<float>(engine::Screen::Width()) / static_cast<float>(height));
  GetTransform().LocalScale({scale, scale, scale});
}

void HomeRobot::SetStatus(int status) {
  if (engine::Animator* animator = animator_.Get()) animator->SetInteger("Status", status);
  SetTrigger("Transition");
  if (status > 2) {
    // One stretching routine at a time: a second stretching state starts the pauses afresh.
    StopRoutine(stretching_);
    stretching_ = StartRoutine(Stretching());
  } else {
    StopAllRoutines();
  }
}

engine::Routine HomeRobot::Stretching() {
  co_await engine::WaitForSeconds(kFirstStretchSeconds);
  auto& random = engine::RuntimeContext::Current().Store().Get<StretchRandom>().random;
  for (;;) {
    Stretch();
    // Closed at both ends, as the range's bounds are both possible pauses.
    std::uniform_real_distribution<float> pause(
        fields.stretchTimeRange.x, std::nextafter(fields.stretchTimeRange.y, std::numeric_limits<float>::max()));
    co_await engine::WaitForSeconds(pause(random));
  }
}

void HomeRobot::SetTrigger(std::string name) {
  engine::Animator* animator = animator_.Get();
  if (!animator) return;
  animator->SetTrigger(name);
  // Not a routine of this component: stopping the stretching leaves pending resets alone.
  ResetTriggerLater(engine::Ref<HomeRobot>(this), std::move(name)).Forget();
}

engine::Task<void> HomeRobot::ResetTriggerLater(engine::Ref<HomeRobot> self, std::string name) {
  co_await engine::WaitForSeconds(kTriggerResetSeconds);
  HomeRobot* robot = self.Get();
  if (!robot || robot->destroyed_) co_return;
  if (engine::Animator* animator = robot->animator_.Get()) animator->ResetTrigger(name);
}

void HomeRobot::OnPointerClick(engine::PointerEventData&) { SetTrigger("Tap"); }

}  // namespace quor
