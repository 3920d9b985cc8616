#pragma once

#include <functional>
#include <memory>

#include "engine/core/Clock.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/SceneList.h"

namespace engine {

// A deterministic player for tests: a fresh runtime context on a manual clock, stepped frame by
// frame. Each step moves the clock by the frame time, then runs one frame.
class TestPlayer {
 public:
  explicit TestPlayer(double frameSeconds = 1.0 / 60.0);
  ~TestPlayer();

  RuntimeContext& Context() { return *context_; }
  ManualClock& Clock() { return *clock_; }
  double FrameSeconds() const { return frameSeconds_; }
  void FrameSeconds(double seconds) { frameSeconds_ = seconds; }

  // Sets the scene list and loads scene `first` at once (as the app does at boot).
  void Boot(SceneList list, int first = 0);

  // Runs `frames` frames of FrameSeconds each.
  void Step(int frames = 1);
  // Runs frames until at least `seconds` of real time went by (at least one frame).
  void StepSeconds(double seconds);
  // Moves real time without running a frame.
  void AdvanceRealTime(double seconds) { clock_->Advance(seconds); }
  // Runs frames until pred holds or `wallSeconds` of wall-clock time went by, sleeping a little
  // between frames so that other threads can work; returns whether pred held. For tests of real I/O.
  bool RunUntil(const std::function<bool()>& pred, double wallSeconds = 10.0);
  // Runs frames until pred holds, at most maxFrames of them (a watchdog for frame-driven waits);
  // returns whether pred held.
  bool StepUntil(const std::function<bool()>& pred, int maxFrames = 100000);

 private:
  ManualClock* clock_;
  std::unique_ptr<RuntimeContext> context_;
  double frameSeconds_;
};

}  // namespace engine
