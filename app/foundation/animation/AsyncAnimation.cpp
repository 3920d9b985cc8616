#include "app/foundation/animation/AsyncAnimation.h"

#include <random>

#include "engine/core/RuntimeContext.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/World.h"

namespace Lumard::Binding {

namespace {

// Class-wide state of the animations, per runtime context: the shared audio source and the random
// source that picks clips.
struct AnimationShared {
  engine::Ref<engine::AudioSource> defaultAudioSource;
  std::mt19937 random{std::random_device{}()};
};

AnimationShared& Shared() { return engine::RuntimeContext::Current().Store().Get<AnimationShared>(); }

}  // namespace

engine::Routine AsyncAnimation::AnimateAsync(engine::Ref<engine::Component> context,
                                             engine::Ref<engine::AudioSource> audioSource) {
  // The animation is part of its holder's fields. A run nested in another component's routine goes
  // on after the holder dies, so from then on it must not touch the animation again: it ends at its
  // next step instead. Only a run given a holder can tell; coroutine parameters are copies, so the
  // holder's handle itself stays readable.
  const bool held = static_cast<bool>(context);
  // The run keeps its processor even if the slot is changed meanwhile.
  std::shared_ptr<IAnimationProcessor> processor = animationProcessor;
  if (!processor || !HasAnimation()) co_return;

  statusObject = processor->PrepareAnimationStart(*this);
  onAnimationStart.Invoke();
  if (HolderGone(held, context)) co_return;
  if (delay > engine::Mathf::Epsilon) {
    co_await engine::WaitForSeconds(delay);
    if (HolderGone(held, context)) co_return;
  }

  if (processor->OverrideAnimationRoutine()) {
    co_await processor->OverriddenAnimation(this, statusObject);
    if (HolderGone(held, context)) co_return;
    onAnimationEnd.Invoke();
    co_return;
  }

  t = 0;
  PlayRandomClip(audioSource);
  if (duration > engine::Mathf::Epsilon) {
    while (t < 1) {
      t += engine::Time::DeltaTime() / duration;
      v = animationCurve.Evaluate(t);
      processor->SetAnimationState(*this, statusObject, v);
      co_await engine::NextFrame();
      if (HolderGone(held, context)) co_return;
    }
  }
  // The exact end state is the raw 1, not the curve's value there.
  processor->SetAnimationState(*this, statusObject, 1);
  onAnimationEnd.Invoke();
}

void AsyncAnimation::AnimateImmediate(bool invokeAnimationStart, bool invokeAnimationEnd) {
  std::shared_ptr<IAnimationProcessor> processor = animationProcessor;
  if (!processor || !HasAnimation()) return;
  if (invokeAnimationStart) onAnimationStart.Invoke();
  statusObject = processor->PrepareAnimationStart(*this);
  processor->SetAnimationState(*this, statusObject, 1);
  if (invokeAnimationEnd) onAnimationEnd.Invoke();
}

engine::Ref<engine::AudioSource> AsyncAnimation::DefaultAudioSource() {
  AnimationShared& shared = Shared();
  if (!shared.defaultAudioSource) {
    engine::SceneObject& holder = engine::CreateObject("AnimationsDefaultAudioSource");
    engine::MarkPersistent(holder);
    auto& source = holder.AddComponent<engine::AudioSource>([](engine::AudioSource& s) {
      s.PlayOnAwake(false);
      s.Volume(1);
      s.SpatialBlend(0);
    });
    shared.defaultAudioSource = engine::Ref<engine::AudioSource>(&source);
  }
  return shared.defaultAudioSource;
}

void AsyncAnimation::PlayRandomClip(const engine::Ref<engine::AudioSource>& audioSource) const {
  if (clipsPool.empty()) return;
  std::uniform_int_distribution<size_t> pick(0, clipsPool.size() - 1);
  const auto& clip = clipsPool[pick(Shared().random)];
  // A given source that has been destroyed counts as none given.
  engine::Ref<engine::AudioSource> source = audioSource ? audioSource : DefaultAudioSource();
  source->PlayOneShot(clip, 1);
}

}  // namespace Lumard::Binding
