#pragma once

#include <memory>

#include "engine/async/Routine.h"

namespace Lumard::Binding {

class AsyncAnimation;

// Base of the per-run records that processors return from PrepareAnimationStart; a processor tells
// its own records from others' by their class (dynamic_pointer_cast to its StatusData).
class AnimationStatus {
 public:
  virtual ~AnimationStatus() = default;
};

// What an AsyncAnimation changes on its object: the animation owns timing, easing, sound and the
// events, the processor reads the start state and applies the state for a given eased progress.
// Processors keep no state between runs, so one processor may serve several animations.
class IAnimationProcessor {
 public:
  virtual ~IAnimationProcessor() = default;

  // Whether the processor runs the whole animation itself through OverriddenAnimation.
  virtual bool OverrideAnimationRoutine() const = 0;
  // Returns the routine that replaces the curve-driven steps; `asyncAnimation` outlives it.
  virtual engine::Routine OverriddenAnimation(AsyncAnimation* asyncAnimation,
                                              std::shared_ptr<AnimationStatus> status) = 0;
  // Reads the animated object's current state and the target value; returns this run's record
  // (null when the processor needs none).
  virtual std::shared_ptr<AnimationStatus> PrepareAnimationStart(AsyncAnimation& asyncAnimation) = 0;
  // Applies the state at eased progress `t` (0 the start state, 1 the end state); a record the
  // processor did not produce is ignored.
  virtual void SetAnimationState(AsyncAnimation& asyncAnimation, const std::shared_ptr<AnimationStatus>& status,
                                 float t) = 0;
};

}  // namespace Lumard::Binding
