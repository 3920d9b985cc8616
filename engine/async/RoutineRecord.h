#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <typeinfo>

#include "engine/async/TaskState.h"
#include "engine/async/Waits.h"
#include "engine/scene/Object.h"

namespace engine {

class AsyncScheduler;
class Component;

// The scheduler's book-keeping for one started routine (shared by the routines it nests). Internal
// to engine/async; code uses RoutineHandle.
struct RoutineRecord {
  AsyncScheduler* scheduler = nullptr;
  Component* owner = nullptr;
  std::shared_ptr<Liveness> ownerLife;
  const std::type_info* ownerType = nullptr;
  std::coroutine_handle<> root;    // the started routine; owns the nested frames
  std::coroutine_handle<> active;  // the innermost frame, resumed next

  // The wait the active frame is suspended on.
  bool waiting = false;
  WaitKind wait = WaitKind::NextFrame;
  int64_t waitFrame = 0;   // frame count when the wait began
  uint64_t waitEpoch = 0;  // fixed-step count or end-of-frame pass when the wait began
  double waitUntil = 0;
  std::function<bool()> keepWaiting;
  std::exception_ptr waitError;  // thrown by a predicate; rethrown in the routine

  bool running = false;  // inside a step right now
  bool stopped = false;  // never resumed again; its frames go in phase 8
  bool done = false;     // returned (or ended with an exception)
  // Completes when the routine ends: at its return, or when a stopped routine's frames are released.
  std::shared_ptr<TaskState<void>> ended;

  bool Suspended() const { return waiting && !running && !stopped && !done; }
};

}  // namespace engine
