#include "app/foundation/animation/AsyncAnimationSequence.h"

#include <algorithm>

namespace Lumard::Binding {

bool AsyncAnimationSequence::HasAnimation() const {
  return std::any_of(animations.begin(), animations.end(),
                     [](const AsyncAnimationParallel& group) { return group.HasAnimation(); });
}

engine::Routine AsyncAnimationSequence::AnimateAsync(engine::Ref<engine::Component> context,
                                                     engine::Ref<engine::AudioSource> audioSource) {
  for (AsyncAnimationParallel& group : animations) co_await group.AnimateAsync(context, audioSource);
}

void AsyncAnimationSequence::AnimateImmediate(bool invokeAnimationStart, bool invokeAnimationEnd) {
  for (AsyncAnimationParallel& group : animations) group.AnimateImmediate(invokeAnimationStart, invokeAnimationEnd);
}

}  // namespace Lumard::Binding
