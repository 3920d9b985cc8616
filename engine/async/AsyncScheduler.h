#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

#include "engine/async/DeferredQueue.h"
#include "engine/async/RoutineRecord.h"
#include "engine/async/Waits.h"
#include "engine/core/FrameSystem.h"

namespace engine {

class Component;
class Routine;
class RoutineHandle;
class RuntimeContext;
class TaskPromiseBase;
struct WakeToken;

// Runs the routines and tasks of one runtime context, at these places of the frame:
// - Phase 3 (FixedStepWaits), after each fixed step's physics: routines and tasks waiting for the
//   fixed step, in the order they began to wait.
// - Phase 5, first (RoutinesDue): routines whose wait came due (next frame, scaled and real-time
//   seconds, predicates and custom waits), in the order the routines were started.
// - Phase 5, second (MainThreadWork): the deferred work that came due before the phase began, in
//   the order it came due: real-time timers by deadline, calls and completions posted from other
//   threads by the time they were posted, and the wake-ups of tasks' frame and engine-time waits
//   at the start of the frame; equal times keep the order in which the items were made. Work that
//   comes due while the phase runs waits for the next frame, so the phase always ends.
// - Phase 8, first (EndOfFrameWaits): routines and tasks waiting for the end of the frame, then the
//   calls posted to the end of the frame.
// - Phase 8, second (ReleaseDeadOwners): the frames of stopped routines (stopped by handle, with all
//   of their owner's routines, or because the owner's object was deactivated or destroyed) and of
//   member-coroutine tasks whose owner died are destroyed, before the world frees the owners'
//   memory. A dead owner's tasks then complete as cancelled, which resumes their awaiters here.
// Completions made on the main thread resume the tasks that await them inline, wherever they are
// made. The scheduler is made on first use and registered as a frame system of its context.
class AsyncScheduler final : public FrameSystem {
 public:
  explicit AsyncScheduler(RuntimeContext& context);
  AsyncScheduler(const AsyncScheduler&) = delete;
  AsyncScheduler& operator=(const AsyncScheduler&) = delete;
  // Destroys every frame still suspended (routines and tasks), then closes the deferred queue.
  ~AsyncScheduler() override;

  // The scheduler of a context (of the current one), made and registered on first use.
  static AsyncScheduler& Of(RuntimeContext& context);
  static AsyncScheduler& Current();
  // The current context's scheduler, or null when no context runs.
  static AsyncScheduler* TryCurrent();

  RuntimeContext& Context() const { return context_; }
  const std::shared_ptr<DeferredQueue>& Queue() const { return queue_; }

  // Starts a routine owned by `owner` and runs it to its first wait; refused (logged, empty handle)
  // when the owner is destroyed or its object is inactive.
  RoutineHandle Start(Component& owner, Routine routine);
  // Stops the routine if it belongs to `owner` and still runs; its frames go in phase 8.
  void Stop(Component& owner, const RoutineHandle& handle);
  // Stops every routine of `owner`.
  void StopAll(Component& owner);

  // For the awaiters: resumes a suspended routine now (does nothing when it is stopped or running).
  void Step(RoutineRecord& record);
  // For the awaiters: records the wait a routine is suspending on.
  void BeginWait(RoutineRecord& record, const WaitRequest& request);

  // For tasks (main thread): runs `work` in phase 5 once the clock reached `deadline`.
  void AddTimer(double deadline, std::function<void()> work);
  // For tasks: registers a frame or engine-time wait of a task frame; the token is woken when due.
  void AddTaskWait(const WaitRequest& request, std::shared_ptr<WakeToken> token);
  // For task promises: the registry of live task frames.
  std::list<TaskPromiseBase*>::iterator RegisterFrame(TaskPromiseBase* frame);
  void UnregisterFrame(std::list<TaskPromiseBase*>::iterator it);

  // FrameSystem hooks.
  void FixedStepWaits() override;
  void RoutinesDue() override;
  void MainThreadWork() override;
  void EndOfFrameWaits() override;
  void ReleaseDeadOwners() override;
  void ComponentDeactivated(Component& component) override;
  void ComponentDestroyed(Component& component) override;

 private:
  struct Timer {
    double deadline;
    uint64_t seq;
    std::function<void()> work;
  };
  struct TaskWait {
    WaitRequest request;
    int64_t beginFrame;
    uint64_t beginEpoch;
    double until;
    uint64_t seq;
    std::shared_ptr<WakeToken> token;
  };

  void FinishRoutine(RoutineRecord& record);
  void StopOwned(Component& owner);
  bool ReleaseOnce();
  void DestroyEverything();
  // Whether a task wait of the given kinds is due now; fills `error` when a predicate threw.
  bool TaskWaitDue(TaskWait& wait, std::exception_ptr& error);

  RuntimeContext& context_;
  std::shared_ptr<DeferredQueue> queue_;
  std::vector<std::shared_ptr<RoutineRecord>> routines_;
  std::vector<Timer> timers_;
  std::vector<TaskWait> taskWaits_;
  std::list<TaskPromiseBase*> frames_;
  uint64_t fixedSteps_ = 0;
  uint64_t endOfFramePasses_ = 0;
};

}  // namespace engine
