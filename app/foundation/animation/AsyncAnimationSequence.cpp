#include "app/foundation/animation/AsyncAnimationSequence.h"

#include <algorithm>

namespace Lumard::Binding {

bool AsyncAnimationSequence::HasAnimation() const {
  return std::any_of(animations.begin(), animations.end(),
                     [](const AsyncAnimationParallel& group) { return group.HasAnimation(); });
}

engine::Routine AsyncAnimationSequence::AnimateAsync(engine::Ref<engine::Component> context,
                                                     engine::Ref<engine::AudioSource> audioSource) {
  // Once the holder is gone, the list belongs to freed fields: the sequence ends before it reads it
  // again (see AsyncAnimation::AnimateAsync).
  const bool held = static_cast<bool>(context);
  for (AsyncAnimationParallel& group : animations) {
    co_await group.AnimateAsync(context, audioSource);
    if (HolderGone(held, context)) co_return;
  }
}

void AsyncAnimationSequence::AnimateImmediate(bool invokeAnimationStart, bool invokeAnimationEnd) {
  for (AsyncAnimationParallel& group : animations) group.AnimateImmediate(invokeAnimationStart, invokeAnimationEnd);
}

}  // namespace Lumard::Binding
