#pragma once

#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/async/AsyncScheduler.h"
#include "engine/async/Task.h"
#include "engine/core/Exceptions.h"

namespace engine {

// The producer side of a task that code completes by hand (a popup's answer, a connection event).
// Only the first completion counts, across all threads. Completed on the main thread, the task's
// awaiters resume inline, before the completing call returns; completed on another thread, they
// resume in phase 5 of the next frame that begins after the call. Copies share one task.
template <class T = void>
class TaskCompletionSource {
 public:
  // Made on the main thread of the current runtime context (or outside any context, for plain use).
  TaskCompletionSource() {
    AsyncScheduler* s = AsyncScheduler::TryCurrent();
    state_ =
        std::make_shared<TaskState<T>>(s ? std::weak_ptr<DeferredQueue>(s->Queue()) : std::weak_ptr<DeferredQueue>());
  }

  // The task this source completes.
  engine::Task<T> Task() const { return engine::Task<T>(state_); }

  // Completes the task with a value; false when it was completed already. Any thread.
  template <class U = T>
  requires(!std::is_void_v<T>) bool TrySetResult(U&& value) {
    if (!state_->TryClaim()) return false;
    state_->SetValue(std::forward<U>(value));
    state_->FinishAnyThread(TaskStatus::RanToCompletion, nullptr);
    return true;
  }
  bool TrySetResult() requires std::is_void_v<T> {
    if (!state_->TryClaim()) return false;
    state_->FinishAnyThread(TaskStatus::RanToCompletion, nullptr);
    return true;
  }
  // Faults the task with this exception; false when it was completed already. Any thread.
  bool TrySetException(std::exception_ptr error) {
    if (!state_->TryClaim()) return false;
    state_->FinishAnyThread(TaskStatus::Faulted, std::move(error));
    return true;
  }
  // Completes the task as cancelled (awaiters see OperationCanceledException). Any thread.
  bool TrySetCanceled() {
    if (!state_->TryClaim()) return false;
    state_->FinishAnyThread(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException()));
    return true;
  }

  // The same, throwing InvalidOperationException when the task was completed already.
  template <class U = T>
  requires(!std::is_void_v<T>) void SetResult(U&& value) {
    if (!TrySetResult(std::forward<U>(value))) ThrowCompleted();
  }
  void SetResult() requires std::is_void_v<T> {
    if (!TrySetResult()) ThrowCompleted();
  }
  void SetException(std::exception_ptr error) {
    if (!TrySetException(std::move(error))) ThrowCompleted();
  }
  void SetCanceled() {
    if (!TrySetCanceled()) ThrowCompleted();
  }

 private:
  [[noreturn]] static void ThrowCompleted() { throw InvalidOperationException("The task has already been completed."); }

  std::shared_ptr<TaskState<T>> state_;
};

}  // namespace engine
