#pragma once

#include <string>

#include "app/foundation/animation/AnimationProcessorBase.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/async/Task.h"

namespace quor {

// Plays a named animation of the 2D skeletal character (SkeletonGraphic) on the animated object:
// targetStringValue ("Animation name") on track 0, looping with targetBoolValue ("Loop"). It runs
// the animation itself instead of stepping a curve, so a played run is its start event, its delay,
// the routine below and its end event:
//   1. with a negative targetFloatValue ("Direction") the character is cleared first: every track
//      emptied, the setup pose, and its colour white but see-through, so the old pose never flashes;
//   2. the animation starts, and one frame later the character shows in opaque white;
//   3. a single play then waits until its entry completes or ends (replaced, cleared, or the
//      character destroyed); a looping one ends the run at once and keeps playing.
// Applied at once, it starts a looping animation without waiting, retrying once 100 ms later when
// the character's object is not active yet; a single play is not touched.
class AnimationProcessorSkeletal : public Lumard::Binding::AnimationProcessorBase {
 public:
  bool OverrideAnimationRoutine() const override { return true; }
  engine::Routine OverriddenAnimation(Lumard::Binding::AsyncAnimation* asyncAnimation,
                                      std::shared_ptr<Lumard::Binding::AnimationStatus> status) override;
  // No record: the routine reads the animation's slots itself.
  std::shared_ptr<Lumard::Binding::AnimationStatus> PrepareAnimationStart(Lumard::Binding::AsyncAnimation&) override {
    return nullptr;
  }
  // The immediate application (progress and record are not used): see the class comment.
  void SetAnimationState(Lumard::Binding::AsyncAnimation& asyncAnimation,
                         const std::shared_ptr<Lumard::Binding::AnimationStatus>& status, float t) override;
  std::vector<Lumard::Binding::NeedsSomethingAttribute> Attributes() const override {
    return {Lumard::Binding::NeedsStringAttribute("Animation name"), Lumard::Binding::NeedsFloatAttribute("Direction"),
            Lumard::Binding::NeedsBoolAttribute("Loop")};
  }

 private:
  // The routine's body. It copies what it needs from the animation before its first wait: the
  // animation belongs to its holder's fields and may be gone when the routine resumes.
  static engine::Routine Play(engine::Ref<engine::SkeletonGraphic> character, std::string name, bool loop,
                              bool clearFirst);
  // Starts the looping animation once the character's object is active, trying again once.
  static engine::Task<void> StartLooping(engine::Ref<engine::SkeletonGraphic> character, std::string name);
};

}  // namespace quor
