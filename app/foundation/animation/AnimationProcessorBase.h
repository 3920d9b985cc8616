#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "app/foundation/animation/AsyncAnimation.h"
#include "app/foundation/animation/IAnimationProcessor.h"
#include "app/foundation/animation/NeedsSomethingAttribute.h"
#include "engine/scene/SceneObject.h"

namespace Lumard::Binding {

// Common base of the animation processors: no routine of its own by default, and the two abstract
// hooks every processor fills. A processor reads its component when a run starts and keeps it, with
// the start and end values, in a private status record; a record that is missing or not its own is
// ignored by its steps. A processor whose component is missing reports the configuration error
// once per run and returns no record, so that run changes nothing.
class AnimationProcessorBase : public IAnimationProcessor {
 public:
  // False: the animation steps the processor frame by frame.
  bool OverrideAnimationRoutine() const override { return false; }
  // Waits one frame and ends; processors that override the routine replace it.
  engine::Routine OverriddenAnimation(AsyncAnimation* asyncAnimation, std::shared_ptr<AnimationStatus> status) override;
  std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) override = 0;
  void SetAnimationState(AsyncAnimation& asyncAnimation, const std::shared_ptr<AnimationStatus>& status,
                         float t) override = 0;

  // The target slots this processor class reads, with their editor labels.
  virtual std::vector<NeedsSomethingAttribute> Attributes() const { return {}; }

 protected:
  // The first component of class C on the animation's object; when there is none, logs the
  // configuration error "<processor>: <object> has no <what>; the animation changes nothing." and
  // returns null.
  template <class C>
  static C* FindOnAnimated(const AsyncAnimation& animation, std::string_view processor, std::string_view what) {
    engine::SceneObject* object = animation.toAnimate.Get();
    C* found = object ? object->GetComponent<C>() : nullptr;
    if (!found) ReportMissing(animation, processor, what);
    return found;
  }
  // Logs a configuration error of `processor` for the animation's object.
  static void ReportConfiguration(const AsyncAnimation& animation, std::string_view processor,
                                  std::string_view problem);

 private:
  static void ReportMissing(const AsyncAnimation& animation, std::string_view processor, std::string_view what);
};

}  // namespace Lumard::Binding
