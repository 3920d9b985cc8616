/*
 * Supplies the default routine and the error logging that animation processors share.
 * ReportMissing words an absent component as a problem and hands it to ReportConfiguration, so
 * both kinds of error have one log format.
 */
#include "app/foundation/animation/AnimationProcessorBase.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"

namespace Lumard::Binding {

namespace {

// The coroutine is separate and takes no parameters, so its frame holds neither the animation nor
// the status while it waits.
engine::Routine WaitOneFrame() { co_await engine::NextFrame(); }

}  // namespace

engine::Routine AnimationProcessorBase::OverriddenAnimation(AsyncAnimation* asyncAnimation,
                                                            std::shared_ptr<AnimationStatus> status) {
  (void)asyncAnimation;
  (void)status;
  return WaitOneFrame();
}

void AnimationProcessorBase::ReportConfiguration(const AsyncAnimation& animation, std::string_view processor,
                                                 std::string_view problem) {
  engine::SceneObject* object = animation.toAnimate.Get();
  // A null toAnimate is allowed here and is logged as "(none)".
  engine::Log::Error("{}: '{}' {}; the animation changes nothing.", processor, object ? object->Name() : "(none)",
                     problem);
}

void AnimationProcessorBase::ReportMissing(const AsyncAnimation& animation, std::string_view processor,
                                           std::string_view what) {
  ReportConfiguration(animation, processor, fmt::format("has no {}", what));
}

}  // namespace Lumard::Binding
