#include "app/foundation/animation/AsyncAnimationParallel.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Lumard::Binding {

bool AsyncAnimationParallel::HasAnimation() const {
  return std::any_of(animations.begin(), animations.end(), [](const AsyncAnimation& a) { return a.HasAnimation(); });
}

engine::Routine AsyncAnimationParallel::AnimateAsync(engine::Ref<engine::Component> context,
                                                     engine::Ref<engine::AudioSource> audioSource) {
  if (!hasParallelAnimations) {
    if (!animations.empty()) co_await animations.front().AnimateAsync(context, audioSource);
    co_return;
  }
  if (animations.empty()) co_return;
  engine::Component* owner = context.Get();
  if (!owner) {
    // Without a component there is nothing to run the members on; say so rather than crash.
    engine::Log::Warning("An animation group was played without a context component; nothing was animated.");
    co_return;
  }
  std::vector<engine::RoutineHandle> runs;
  runs.reserve(animations.size());
  for (AsyncAnimation& animation : animations)
    runs.push_back(owner->StartRoutine(animation.AnimateAsync(context, audioSource)));
  // Waiting in list order ends the group with its longest member. The members stop with the holder;
  // the group then ends at once rather than wait in turn for each stopped member.
  for (const engine::RoutineHandle& run : runs) {
    co_await run;
    if (!context) co_return;
  }
}

void AsyncAnimationParallel::AnimateImmediate(bool invokeAnimationStart, bool invokeAnimationEnd) {
  for (AsyncAnimation& animation : animations) animation.AnimateImmediate(invokeAnimationStart, invokeAnimationEnd);
}

}  // namespace Lumard::Binding
