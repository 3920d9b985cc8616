#pragma once

#include <concepts>
#include <coroutine>
#include <cstddef>
#include <exception>
#include <list>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/async/AsyncScheduler.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/TaskState.h"
#include "engine/async/Waits.h"
#include "engine/core/Exceptions.h"
#include "engine/scene/SceneObject.h"

namespace engine {

template <class T = void>
class Task;
template <class T>
class TaskPromise;
template <class T>
class TaskAwaiter;
class TaskWaitAwaiter;

// The part of every task coroutine's promise that does not depend on the result type: the eager
// start, the registry entry that lets the scheduler destroy the frame, the owner, the outcome.
// A coroutine whose first parameter is a component (the object of a member coroutine of a
// component) is owned by that component: when the owner dies, the frame is never resumed again,
// is destroyed in phase 8 and its task completes as cancelled.
class TaskPromiseBase {
 public:
  TaskPromiseBase();
  TaskPromiseBase(const TaskPromiseBase&) = delete;
  TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
  ~TaskPromiseBase();

  bool HasOwner() const { return owner_ != nullptr; }
  bool OwnerDead() const { return owner_ && !owner_->alive; }
  std::coroutine_handle<> Handle() const { return handle_; }
  const std::shared_ptr<TaskStateBase>& State() const { return state_; }

  std::suspend_never initial_suspend() noexcept { return {}; }
  void unhandled_exception() noexcept;

  // What a task coroutine may await: tasks, started routines (RoutineHandle), and wait objects.
  template <class U>
  TaskAwaiter<U> await_transform(const Task<U>& task) {
    return TaskAwaiter<U>(task.State(), *this);
  }
  template <class H>
  requires requires(const H& h) {
    { h.Completion() } -> std::same_as<Task<void>>;
  }
  TaskAwaiter<void> await_transform(const H& routine);
  template <class W>
  requires requires(W& w) {
    { w.Request() } -> std::same_as<WaitRequest>;
  }
  TaskWaitAwaiter await_transform(W&& wait);

 protected:
  template <class First>
  void BindFirst(First& first) {
    if constexpr (std::is_base_of_v<Component, std::remove_cv_t<First>>) owner_ = first.Life();
  }
  static std::weak_ptr<DeferredQueue> QueueOf(AsyncScheduler* s) {
    return s ? std::weak_ptr<DeferredQueue>(s->Queue()) : std::weak_ptr<DeferredQueue>();
  }

  AsyncScheduler* scheduler_;
  std::coroutine_handle<> handle_;
  std::shared_ptr<TaskStateBase> state_;

 private:
  friend struct TaskFinalAwaiter;
  friend class TaskWaitAwaiter;
  std::list<TaskPromiseBase*>::iterator entry_;
  bool registered_ = false;
  std::shared_ptr<Liveness> owner_;
  TaskStatus outcome_ = TaskStatus::RanToCompletion;
  std::exception_ptr error_;
};

// At the end of a task coroutine: the frame is destroyed first, then the task completes and its
// awaiters resume inline (so they see the frame's locals gone).
struct TaskFinalAwaiter {
  bool await_ready() noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) noexcept;
  void await_resume() noexcept {}
  TaskPromiseBase* promise;
};

template <class T>
class TaskPromise final : public TaskPromiseBase {
 public:
  TaskPromise() { Init(); }
  template <class First, class... Rest>
  explicit TaskPromise(First& first, Rest&...) {
    Init();
    BindFirst(first);
  }
  Task<T> get_return_object();
  TaskFinalAwaiter final_suspend() noexcept { return {this}; }
  template <class U = T>
  void return_value(U&& value) {
    typed_->SetValue(std::forward<U>(value));
  }

 private:
  void Init() {
    typed_ = std::make_shared<TaskState<T>>(QueueOf(scheduler_));
    state_ = typed_;
  }
  std::shared_ptr<TaskState<T>> typed_;
};

template <>
class TaskPromise<void> final : public TaskPromiseBase {
 public:
  TaskPromise() { Init(); }
  template <class First, class... Rest>
  explicit TaskPromise(First& first, Rest&...) {
    Init();
    BindFirst(first);
  }
  Task<void> get_return_object();
  TaskFinalAwaiter final_suspend() noexcept { return {this}; }
  void return_void() {}

 private:
  void Init() {
    typed_ = std::make_shared<TaskState<void>>(QueueOf(scheduler_));
    state_ = typed_;
  }
  std::shared_ptr<TaskState<void>> typed_;
};

// Awaits a task from a task coroutine. Finished work continues at once; otherwise the coroutine
// resumes inline when the task completes (in phase 5 for timers and completions from other threads,
// in phase 8 for a dead owner's cancellation), unless its own owner died meanwhile.
template <class T>
class TaskAwaiter final : public TaskWaiter {
 public:
  TaskAwaiter(std::shared_ptr<TaskState<T>> state, const TaskPromiseBase& frame)
      : state_(std::move(state)), frame_(&frame) {}
  TaskAwaiter(const TaskAwaiter&) = delete;
  TaskAwaiter& operator=(const TaskAwaiter&) = delete;
  ~TaskAwaiter() {
    if (registered_) state_->RemoveWaiter(*this);
  }

  bool await_ready() const { return !state_ || state_->IsCompleted(); }
  void await_suspend(std::coroutine_handle<> h) {
    handle_ = h;
    state_->AddWaiter(*this);
    registered_ = true;
  }
  T await_resume() const {
    if (!state_) throw InvalidOperationException("An empty task can't be awaited.");
    return state_->Result();
  }
  void Wake() override {
    registered_ = false;
    if (frame_->OwnerDead()) return;  // destroyed in phase 8, never resumed
    handle_.resume();
  }

 private:
  std::shared_ptr<TaskState<T>> state_;
  const TaskPromiseBase* frame_;
  std::coroutine_handle<> handle_;
  bool registered_ = false;
};

// The scheduler's hold on a task frame suspended on a wait object. Disarmed when the awaiter goes
// (its frame was destroyed), so a wake-up that comes later does nothing.
struct WakeToken {
  std::coroutine_handle<> handle;
  const TaskPromiseBase* frame = nullptr;
  bool armed = true;
  std::exception_ptr error;

  bool Armed() const { return armed; }
  void Wake() {
    if (!armed) return;
    armed = false;
    if (frame->OwnerDead()) return;
    handle.resume();
  }
};

// Awaits a wait object (NextFrame, WaitForSeconds, ...) from a task coroutine; resumes in the phase
// the wait object names (see Waits.h), through the scheduler's deferred work.
class TaskWaitAwaiter {
 public:
  TaskWaitAwaiter(WaitRequest request, const TaskPromiseBase& frame);
  TaskWaitAwaiter(const TaskWaitAwaiter&) = delete;
  TaskWaitAwaiter& operator=(const TaskWaitAwaiter&) = delete;
  ~TaskWaitAwaiter();

  bool await_ready();
  void await_suspend(std::coroutine_handle<> h);
  void await_resume();

 private:
  WaitRequest request_;
  const TaskPromiseBase* frame_;
  std::shared_ptr<WakeToken> token_;
  std::exception_ptr readyError_;
};

template <class W>
requires requires(W& w) {
  { w.Request() } -> std::same_as<WaitRequest>;
}
TaskWaitAwaiter TaskPromiseBase::await_transform(W&& wait) { return TaskWaitAwaiter(wait.Request(), *this); }

template <class H>
requires requires(const H& h) {
  { h.Completion() } -> std::same_as<Task<void>>;
}
TaskAwaiter<void> TaskPromiseBase::await_transform(const H& routine) {
  return TaskAwaiter<void>(routine.Completion().State(), *this);
}

// Operations on tasks that every Task<T> offers as statics (Task<>::Delay(100)).
class TaskStatics {
 public:
  // Completes in phase 5 once `milliseconds` of real time went by (at once for 0 or less); with a
  // token, completes as cancelled when the token is cancelled first. Main thread.
  static Task<void> Delay(int milliseconds, CancellationToken token = {});
  // Completes in phase 5 of the next frame.
  static Task<void> NextFrame();
  // Completes in phase 5 of the first later frame whose scaled (engine) time reached the deadline.
  static Task<void> WaitSeconds(float seconds);
  static Task<void> CompletedTask();
  template <class U>
  static Task<std::decay_t<U>> FromResult(U&& value);
  static Task<void> FromException(std::exception_ptr error);
  static Task<void> FromCanceled();

  // Completes once every task completed: faulted with the first fault in list order, else cancelled
  // when one was cancelled, else with the results in list order.
  static Task<void> WhenAll(std::vector<Task<void>> tasks);
  template <class U>
  requires(!std::is_void_v<U>) static Task<std::vector<U>> WhenAll(std::vector<Task<U>> tasks);
  template <class... Us>
  requires(sizeof...(Us) > 1) static Task<void> WhenAll(Task<Us>... tasks);

  // Completes with the index of the first task to complete (in any way; the caller awaits that task
  // for its outcome). Already completed tasks win in list order. Throws ArgumentException when empty.
  template <class U>
  static Task<size_t> WhenAny(const std::vector<Task<U>>& tasks);
  template <class... Us>
  requires(sizeof...(Us) > 0) static Task<size_t> WhenAny(const Task<Us>&... tasks);

  // A task that completes like `task` without its result.
  template <class U>
  static Task<void> Ignore(Task<U> task);
};

// An eager asynchronous operation with a result of type T. Calling a task coroutine runs it at once
// to its first wait; several callers may await the same task (each gets a copy of the result), and
// dropping every handle never cancels it. An exception that escapes the coroutine is kept and
// rethrown where the task is awaited (OperationCanceledException makes the task cancelled).
// Resumption: an awaiter resumes inline when the task completes on the main thread, and in phase 5
// when it completes through a timer, an engine-time wait or another thread.
template <class T>
class Task : public TaskStatics {
 public:
  using promise_type = TaskPromise<T>;
  using ValueType = T;

  Task() = default;
  explicit Task(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}

  // Whether the handle refers to an operation (default-made handles do not).
  bool Valid() const { return state_ != nullptr; }
  TaskStatus Status() const { return state_ ? state_->Status() : TaskStatus::Running; }
  bool IsCompleted() const { return state_ && state_->IsCompleted(); }
  bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion && state_; }
  bool IsFaulted() const { return state_ && Status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return state_ && Status() == TaskStatus::Canceled; }
  // The result of a completed task; rethrows its exception; InvalidOperationException while running.
  T Result() const {
    if (!state_) throw InvalidOperationException("The task is empty.");
    return state_->Result();
  }
  // The exception of a faulted or cancelled task, or null.
  std::exception_ptr Exception() const { return state_ && (IsFaulted() || IsCanceled()) ? state_->Error() : nullptr; }
  // Lets the task run on unobserved: an exception that escapes it is written to the log.
  void Forget() const {
    if (state_) state_->MarkForgotten();
  }

  const std::shared_ptr<TaskState<T>>& State() const { return state_; }

 private:
  std::shared_ptr<TaskState<T>> state_;
};

// Lets a task run on unobserved (fire and forget); an exception that escapes it is logged.
template <class T>
void Forget(const Task<T>& task) {
  task.Forget();
}

template <class T>
Task<T> TaskPromise<T>::get_return_object() {
  handle_ = std::coroutine_handle<TaskPromise>::from_promise(*this);
  return Task<T>(typed_);
}

inline Task<void> TaskPromise<void>::get_return_object() {
  handle_ = std::coroutine_handle<TaskPromise>::from_promise(*this);
  return Task<void>(typed_);
}

template <class U>
Task<std::decay_t<U>> TaskStatics::FromResult(U&& value) {
  auto state = std::make_shared<TaskState<std::decay_t<U>>>(std::weak_ptr<DeferredQueue>());
  state->SetValue(std::forward<U>(value));
  state->TryClaim();
  state->Finish(TaskStatus::RanToCompletion, nullptr);
  return Task<std::decay_t<U>>(state);
}

template <class U>
requires(!std::is_void_v<U>) Task<std::vector<U>> TaskStatics::WhenAll(std::vector<Task<U>> tasks) {
  std::vector<Task<void>> all;
  all.reserve(tasks.size());
  for (const auto& t : tasks) all.push_back(Ignore(t));
  co_await WhenAll(std::move(all));
  std::vector<U> results;
  results.reserve(tasks.size());
  for (const auto& t : tasks) results.push_back(t.Result());
  co_return results;
}

template <class... Us>
requires(sizeof...(Us) > 1) Task<void> TaskStatics::WhenAll(Task<Us>... tasks) {
  return WhenAll(std::vector<Task<void>>{Ignore(std::move(tasks))...});
}

template <class U>
Task<void> TaskStatics::Ignore(Task<U> task) {
  co_await task;
}

namespace detail {
std::shared_ptr<TaskState<size_t>> MakeWhenAnyState();
void SettleWhenAny(const std::shared_ptr<TaskState<size_t>>& result, size_t index);
}  // namespace detail

template <class U>
Task<size_t> TaskStatics::WhenAny(const std::vector<Task<U>>& tasks) {
  if (tasks.empty()) throw ArgumentException("WhenAny needs at least one task.");
  auto result = detail::MakeWhenAnyState();
  for (size_t i = 0; i < tasks.size(); ++i) {
    if (!tasks[i].Valid()) throw ArgumentNullException("WhenAny was given an empty task.");
    tasks[i].State()->OnCompleted([result, i] { detail::SettleWhenAny(result, i); });
  }
  return Task<size_t>(result);
}

template <class... Us>
requires(sizeof...(Us) > 0) Task<size_t> TaskStatics::WhenAny(const Task<Us>&... tasks) {
  if (!(tasks.Valid() && ...)) throw ArgumentNullException("WhenAny was given an empty task.");
  auto result = detail::MakeWhenAnyState();
  size_t index = 0;
  (tasks.State()->OnCompleted([result, i = index++] { detail::SettleWhenAny(result, i); }), ...);
  return Task<size_t>(result);
}

}  // namespace engine
