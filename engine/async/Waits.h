#pragma once

#include <functional>
#include <utility>

namespace engine {

// What a wait object asks for; the scheduler turns it into the phase and frame of the resumption.
enum class WaitKind {
  NextFrame,        // phase 5 of the next frame
  EndOfFrame,       // phase 8 of this frame (of the next one when the wait begins in phase 8)
  FixedStep,        // phase 3, after the next fixed step's physics
  ScaledSeconds,    // phase 5 of the first later frame whose scaled time reached the deadline
  RealtimeSeconds,  // phase 5 of the first later frame at which the clock reached the deadline
  Condition,        // checked at once, then in phase 5 of every later frame
  Task,             // a task or another routine: resumes when it completes
};

struct WaitRequest {
  WaitRequest(WaitKind k, double s = 0, std::function<bool()> keep = nullptr)
      : kind(k), seconds(s), keepWaiting(std::move(keep)) {}
  WaitKind kind;
  double seconds;
  // For Condition: true while the wait goes on.
  std::function<bool()> keepWaiting;
};

// The wait objects below work in routines and in tasks alike (co_await NextFrame()). Every one of
// them waits at least into the next frame, except the predicates (WaitUntil, WaitWhile and custom
// waits), which go on at once when their condition already holds. A wait of 0 seconds, or of less
// than one frame, therefore resumes in phase 5 of the next frame.

// Resumes in phase 5 of the next frame.
struct NextFrame {
  WaitRequest Request() const { return {WaitKind::NextFrame}; }
};

// Resumes in phase 8 of the current frame, after layout and drawing; a wait that begins in phase 8
// resumes in the next frame's phase 8.
struct WaitForEndOfFrame {
  WaitRequest Request() const { return {WaitKind::EndOfFrame}; }
};

// Resumes in phase 3 right after the next fixed step's physics (in this frame when a fixed step is
// still due, so a wait begun in a fixed-step callback resumes after that same step).
struct WaitForFixedStep {
  WaitRequest Request() const { return {WaitKind::FixedStep}; }
};

// Resumes in phase 5 of the first later frame whose scaled time is at least the frame time at the
// start of the wait plus `seconds`; a time scale of 0 holds it.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  WaitRequest Request() const { return {WaitKind::ScaledSeconds, seconds}; }
  float seconds;
};

// Like WaitForSeconds on the context's clock, ignoring the time scale and the maximum delta.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  WaitRequest Request() const { return {WaitKind::RealtimeSeconds, seconds}; }
  float seconds;
};

// Goes on at once when the predicate holds; otherwise checks it in phase 5 of every later frame and
// resumes in the first in which it holds. An exception thrown by the predicate ends the wait and is
// rethrown where it was awaited.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  WaitRequest Request() const {
    return {WaitKind::Condition, 0, [p = predicate] { return !p(); }};
  }
  std::function<bool()> predicate;
};

// Goes on while the predicate holds: the same checks as WaitUntil with the condition negated.
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  WaitRequest Request() const { return {WaitKind::Condition, 0, predicate}; }
  std::function<bool()> predicate;
};

// Base of custom wait objects: KeepWaiting is asked at once and then in phase 5 of every later
// frame, until it answers false. The object must outlive the wait (await a temporary, or a member).
class CustomWait {
 public:
  virtual ~CustomWait() = default;
  virtual bool KeepWaiting() = 0;
  WaitRequest Request() {
    return {WaitKind::Condition, 0, [this] { return KeepWaiting(); }};
  }
};

}  // namespace engine
