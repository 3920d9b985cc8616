/*
 * Static accessors over the current context's TimeState; each call looks the context up again and
 * throws when there is none. Setters clamp what would break stepping, and values are stored as
 * double but mostly returned as float.
 */
#include "engine/core/Time.h"

#include <algorithm>

#include "engine/core/RuntimeContext.h"

namespace engine {

namespace {
TimeState& State() { return RuntimeContext::Current().TimeValues(); }
}  // namespace

// With a fixed step of 0.02 and a frame delta of 0.016, this gives 0.02 inside a fixed step and
// 0.016 elsewhere.
float Time::DeltaTime() {
  auto& s = State();
  return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::UnscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::FixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
// The floor keeps the step positive: 0, negative values and NaN all become 0.0001, since std::max
// returns its first argument when the comparison fails.
void Time::FixedDeltaTime(float seconds) { State().fixedDeltaTime = std::max(0.0001f, seconds); }
float Time::TimeScale() { return static_cast<float>(State().timeScale); }
void Time::TimeScale(float scale) { State().timeScale = std::max(0.0f, scale); }
double Time::TimeSinceStart() {
  auto& s = State();
  return s.inFixedStep ? s.fixedTime : s.time;
}
double Time::UnscaledTime() { return State().unscaledTime; }
double Time::FixedTime() { return State().fixedTime; }
double Time::RealtimeSinceStartup() {
  auto& ctx = RuntimeContext::Current();
  return ctx.GetClock().Now() - ctx.TimeValues().realtimeAtStart;
}
int64_t Time::FrameCount() { return State().frameCount; }
int Time::TargetFrameRate() { return State().targetFrameRate; }
void Time::TargetFrameRate(int framesPerSecond) { State().targetFrameRate = framesPerSecond; }
float Time::MaximumDeltaTime() { return static_cast<float>(State().maximumDeltaTime); }
void Time::MaximumDeltaTime(float seconds) { State().maximumDeltaTime = std::max(0.001f, seconds); }
bool Time::InFixedStep() { return State().inFixedStep; }

}  // namespace engine
