#pragma once

#include "engine/async/Waits.h"

namespace Morvane::Quor::Boxing {

// The wait of every timed step of the boxing match and its fighters: it counts frame time only
// while the match is not paused (and, when asked, not in a transition), so a paused game holds
// every such step where it stands.
//
// Counting starts at 0. At each step (the step in which the wait begins, then phase 5 of every
// later frame) the wait ends when the counted time is not below the target; otherwise it adds the
// frame's time unless held, and a frame passes. So the frame time of the step in which the wait
// begins already counts, and a wait of 0 or less ends at once without a frame. With no match
// manager in the scene nothing holds the wait: it counts every frame.
//
// Awaited as a temporary in a routine: co_await PausableWait::Wait(0.5f).
class PausableWait final : public engine::CustomWait {
 public:
  // A wait of `seconds` of unpaused frame time; with `useCondition` it also stands still while the
  // match manager is transitioning.
  static PausableWait Wait(float seconds, bool useCondition = false) { return PausableWait(seconds, useCondition); }

  // One step of the rule above: false once the counted time reached the target.
  bool KeepWaiting() override;

  // The unpaused time counted so far.
  float Counted() const { return counted_; }

 private:
  PausableWait(float seconds, bool useCondition) : seconds_(seconds), useCondition_(useCondition) {}

  float seconds_;
  bool useCondition_;
  float counted_ = 0;
};

}  // namespace Morvane::Quor::Boxing
