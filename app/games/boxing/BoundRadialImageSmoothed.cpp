/*
 * Turns each change of a bound number into a Smooth routine that moves the image's fill linearly
 * to the new target. Routines share nothing but the image, so overlapping ones each write the fill
 * in the same frame.
 */
#include "app/games/boxing/BoundRadialImageSmoothed.h"

#include <algorithm>

#include "app/games/boxing/BoxingGameManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Morvane::Quor::Boxing {

void BoundRadialImageSmoothed::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  image_ = engine::Ref<engine::Image>(GetComponent<engine::Image>());
  if (!image_) engine::Log::Error("BoundRadialImageSmoothed on '{}' has no image; it shows nothing.", Name());
}

void BoundRadialImageSmoothed::OnWrappedTargetPropertyChanged(
    const engine::Value& sender, const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  OnTargetPropertyChanged(sender, e);
}

void BoundRadialImageSmoothed::OnTargetPropertyChanged(const engine::Value& sender,
                                                       const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  // A value that is neither float nor double counts as 0, which an inverted gauge shows as full.
  float value = 0;
  if (std::optional<float> f = e.NewValue.TryAs<float>())
    value = *f;
  else if (std::optional<double> d = e.NewValue.TryAs<double>())
    value = static_cast<float>(*d);
  const float target = fields.invert ? 1 - value : value;
  // A gauge on an inactive object waits for nothing: it takes the value at once.
  if (!GetSceneObject().ActiveInHierarchy()) {
    if (engine::Image* image = image_.Get()) image->FillAmount(target);
    return;
  }
  StartRoutine(Smooth(target));
}

engine::Routine BoundRadialImageSmoothed::Smooth(float target) {
  co_await engine::WaitForSeconds(fields.delay);
  engine::Image* image = image_.Get();
  if (!image) co_return;
  // Read after the delay, so the move begins at the fill shown then, not at the one shown when the
  // value changed.
  const float start = image->FillAmount();
  float t = 0;
  for (;;) {
    const BoxingGameManager* match = BoxingGameManager::Instance();
    if (match && !match->GamePaused()) {
      // With time 0.5 and frames of 0.1 s, t grows by 0.2 and the move takes five frames. A time
      // of 0 or less jumps to the target. Paused frames, or frames without a match, leave t as it
      // is.
      t = fields.time > 0 ? t + engine::Time::DeltaTime() / fields.time : 1;
      if ((image = image_.Get())) image->FillAmount(start + std::clamp(t, 0.0f, 1.0f) * (target - start));
      if (t >= 1) co_return;
    }
    co_await engine::NextFrame();
  }
}

}  // namespace Morvane::Quor::Boxing
