#pragma once

#include <vector>

#include "app/foundation/animation/AsyncAnimationParallel.h"

namespace Lumard::Binding {

// A list of animation groups played one after another: each group starts as soon as the previous
// one has ended. The list must not change while a run goes on.
class AsyncAnimationSequence final : public IAsyncAnimation {
 public:
  std::vector<AsyncAnimationParallel> animations;

  // Whether at least one group has an animation.
  bool HasAnimation() const;

  // Plays the groups in list order, each nested in this routine; an empty sequence ends at once.
  engine::Routine AnimateAsync(engine::Ref<engine::Component> context,
                               engine::Ref<engine::AudioSource> audioSource = {}) override;
  // Applies every group's end state in list order.
  void AnimateImmediate(bool invokeAnimationStart = false, bool invokeAnimationEnd = false) override;
};

}  // namespace Lumard::Binding
