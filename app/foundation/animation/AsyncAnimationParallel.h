#pragma once

#include <vector>

#include "app/foundation/animation/AsyncAnimation.h"

namespace Lumard::Binding {

// A group of animations played together: each member runs as a routine of its own on the context,
// all started in the same frame, and the group ends once every member has ended. With
// hasParallelAnimations off only the first member is played (nested in the group's routine), while
// AnimateImmediate still applies every member. The list must not change while a run goes on.
class AsyncAnimationParallel final : public IAsyncAnimation {
 public:
  std::vector<AsyncAnimation> animations;
  bool hasParallelAnimations = true;

  // Whether at least one member has an object to animate.
  bool HasAnimation() const;

  // Plays the group as described above; an empty group ends at once. Members started on a context
  // that is absent or inactive do not run (the runtime logs the refused start).
  engine::Routine AnimateAsync(engine::Ref<engine::Component> context,
                               engine::Ref<engine::AudioSource> audioSource = {}) override;
  // Applies every member's end state in list order, whatever hasParallelAnimations says.
  void AnimateImmediate(bool invokeAnimationStart = false, bool invokeAnimationEnd = false) override;
};

}  // namespace Lumard::Binding
