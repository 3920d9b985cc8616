#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/animation/IAnimationProcessor.h"
#include "app/foundation/animation/IAsyncAnimation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/events/EditorEvent.h"
#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Lumard::Binding {

// One curve-driven animation of one object: a plain data object held by value in the editor fields
// of the component that plays it. It owns timing, easing, sound and the start and end events; what
// changes on the object is left to its processor. The run state (t, v, statusObject) lives here, so
// its owner plays it once at a time and stops a run before starting another.
//
// A played run: start state captured and start event raised; the delay (scaled seconds); then either
// the processor's own routine, or one step per frame (t grows by the frame's scaled time over the
// duration, the processor gets the curve's value at t; the first step comes in the frame the steps
// begin, the last may read the curve slightly beyond 1), then the exact end state 1 and the end
// event. A stopped run raises no end event and leaves the last state applied.
class AsyncAnimation final : public IAsyncAnimation {
 public:
  // Editor fields.
  engine::Ref<engine::SceneObject> toAnimate;
  engine::AnimationCurve animationCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  float duration = 1;  // scaled seconds of the steps after the delay
  float delay = 0;     // scaled seconds between the start event and the first step
  std::vector<std::shared_ptr<engine::AudioClip>> clipsPool;
  engine::EditorEvent<> onAnimationStart;
  engine::EditorEvent<> onAnimationEnd;
  engine::Ref<engine::SceneObject> targetObjectValue;
  float targetFloatValue = 0;
  engine::Color targetColorValue = engine::Color::Clear();
  // No processor of this system reads it; it is kept for the editor's fixed menu of target slots.
  engine::Color targetHDRColorValue = engine::Color::Clear();
  std::string targetStringValue;
  bool targetBoolValue = false;
  std::shared_ptr<IAnimationProcessor> animationProcessor;

  // Run state.
  float t = 0;  // linear progress of the current run
  float v = 0;  // the curve at t
  std::shared_ptr<AnimationStatus> statusObject;

  // Whether there is an object to animate (a destroyed one counts as none).
  bool HasAnimation() const { return static_cast<bool>(toAnimate); }

  // Plays one run as described above; a missing processor or object ends it at once, silently.
  engine::Routine AnimateAsync(engine::Ref<engine::Component> context,
                               engine::Ref<engine::AudioSource> audioSource = {}) override;
  // Start event when asked (before the start state is read), start state, end state 1 at once, end
  // event when asked; no delay, no sound, no overriding routine. Nothing without processor or object.
  void AnimateImmediate(bool invokeAnimationStart = false, bool invokeAnimationEnd = false) override;

  // The shared source that plays the clips of runs given none: made on first use (and again once
  // destroyed) on a scene object "AnimationsDefaultAudioSource" kept across scene loads.
  static engine::Ref<engine::AudioSource> DefaultAudioSource();

 private:
  // Plays one clip of the pool, picked uniformly at random, once at full volume.
  void PlayRandomClip(const engine::Ref<engine::AudioSource>& audioSource) const;
};

}  // namespace Lumard::Binding
