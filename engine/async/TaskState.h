#pragma once

#include <atomic>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace engine {

class DeferredQueue;

// Where a task stands. A task is completed once it leaves Running, and it never changes again.
enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

// Something suspended on a task state (an awaiting coroutine); woken once, when the state completes.
class TaskWaiter {
 public:
  virtual void Wake() = 0;

 protected:
  ~TaskWaiter() = default;
};

// The shared result slot behind Task<T> and TaskCompletionSource<T>. Completing takes two steps: a
// claim, which any thread may win once (so "first completion wins" holds across threads), and the
// finish, which runs on the main thread and wakes the waiters inline, in the order they began to
// wait. A finish from another thread is posted to the deferred queue and so happens in phase 5.
class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
 public:
  explicit TaskStateBase(std::weak_ptr<DeferredQueue> queue);
  TaskStateBase(const TaskStateBase&) = delete;
  TaskStateBase& operator=(const TaskStateBase&) = delete;
  virtual ~TaskStateBase();

  TaskStatus Status() const { return status_.load(std::memory_order_acquire); }
  bool IsCompleted() const { return Status() != TaskStatus::Running; }
  // The exception of a faulted or cancelled state (main thread, after completion).
  const std::exception_ptr& Error() const { return error_; }

  // Takes the one right to complete this state; true for the first caller only. Any thread.
  bool TryClaim() { return !claimed_.exchange(true, std::memory_order_acq_rel); }
  bool Claimed() const { return claimed_.load(std::memory_order_acquire); }

  // Completes a claimed state on the main thread and wakes every waiter before returning.
  void Finish(TaskStatus status, std::exception_ptr error);
  // Completes a claimed state from any thread: at once on the main thread, otherwise in phase 5.
  // When the runtime context has ended already, the completion is dropped.
  void FinishAnyThread(TaskStatus status, std::exception_ptr error);

  // Main thread: adds a waiter (woken in the order added); RemoveWaiter takes it off again.
  void AddWaiter(TaskWaiter& waiter);
  void RemoveWaiter(TaskWaiter& waiter);
  // Main thread: runs fn when the state completes, or at once when it has completed already.
  void OnCompleted(std::function<void()> fn);
  // Main thread: from now on a fault of this state is written to the log (fire-and-forget).
  void MarkForgotten();

 protected:
  // Throws the stored exception of a faulted or cancelled state, or InvalidOperationException while
  // the state is still running.
  void ThrowIfNotSucceeded() const;

 private:
  struct Entry {
    TaskWaiter* waiter = nullptr;
    std::function<void()> callback;
  };

  void LogFault();

  std::atomic<TaskStatus> status_{TaskStatus::Running};
  std::atomic<bool> claimed_{false};
  std::exception_ptr error_;
  std::deque<Entry> waiters_;
  std::weak_ptr<DeferredQueue> queue_;
  bool hadQueue_;
  bool forgotten_ = false;
  bool faultLogged_ = false;
};

// The state of a task with a result of type T. The value is written once, by the one that claimed
// the state, before the finish makes it visible.
template <class T>
class TaskState final : public TaskStateBase {
 public:
  using TaskStateBase::TaskStateBase;

  template <class U>
  void SetValue(U&& value) {
    value_.emplace(std::forward<U>(value));
  }
  // The value of a succeeded state; rethrows the exception of a faulted or cancelled one.
  T Result() const {
    ThrowIfNotSucceeded();
    return *value_;
  }

 private:
  std::optional<T> value_;
};

template <>
class TaskState<void> final : public TaskStateBase {
 public:
  using TaskStateBase::TaskStateBase;
  void Result() const { ThrowIfNotSucceeded(); }
};

}  // namespace engine
