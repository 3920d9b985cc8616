#pragma once

#include <cstdint>

namespace engine {

// The frame's time values of one runtime context, set in phase 1 of every frame.
struct TimeState {
  double deltaTime = 0;          // scaled, capped frame delta
  double unscaledDeltaTime = 0;  // wall delta of the frame, uncapped and unscaled
  double fixedDeltaTime = 0.02;  // the fixed step
  double timeScale = 1;
  double time = 0;          // scaled time at the start of this frame
  double unscaledTime = 0;  // unscaled time at the start of this frame
  double fixedTime = 0;     // scaled time of the last fixed step
  double realtimeAtStart = 0;
  double lastFrameRealTime = 0;
  double maximumDeltaTime = 1.0 / 3.0;
  double fixedAccumulator = 0;
  int64_t frameCount = 0;
  int targetFrameRate = 60;
  bool inFixedStep = false;
  bool firstFrame = true;
};

// Time as the current runtime context sees it. Inside a fixed-step callback DeltaTime() is the
// fixed step, so code written for either place reads the step it runs in.
class Time {
 public:
  static float DeltaTime();
  static float UnscaledDeltaTime();
  static float FixedDeltaTime();
  static void FixedDeltaTime(float seconds);
  static float TimeScale();
  static void TimeScale(float scale);
  // Scaled seconds since start, at the start of the current frame (the fixed time in a fixed step).
  static double TimeSinceStart();
  static double UnscaledTime();
  static double FixedTime();
  // Real seconds since the context started, read from its clock now.
  static double RealtimeSinceStartup();
  static int64_t FrameCount();
  static int TargetFrameRate();
  static void TargetFrameRate(int framesPerSecond);
  static float MaximumDeltaTime();
  static void MaximumDeltaTime(float seconds);
  static bool InFixedStep();
};

}  // namespace engine
