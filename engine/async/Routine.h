#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "engine/async/AsyncScheduler.h"
#include "engine/async/RoutineRecord.h"
#include "engine/async/Task.h"
#include "engine/async/Waits.h"

namespace engine {

class RoutinePromise;

// A frame-stepped coroutine owned by a component. It is lazy: nothing runs until it is started
// (Component::StartRoutine(Blink(3))) or awaited by another routine (co_await Blink(3)), which runs
// it under the same owner, so stopping the outer one stops it too. Starting runs it synchronously
// to its first wait; it then resumes in the phase its wait names (Waits.h): phase 5 for frames,
// seconds and predicates, phase 3 for fixed steps, phase 8 for the end of the frame, and inline
// when an awaited task or routine completes. It ends when it returns, when stopped, or when its
// owner's object is deactivated or destroyed; an exception that escapes it is logged and ends it.
// A Routine that is never started is destroyed with it.
class Routine {
 public:
  using promise_type = RoutinePromise;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // Whether this holds a routine that has not been started or awaited yet.
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutinePromise;
  friend class AsyncScheduler;
  friend class NestedRoutineAwaiter;
  explicit Routine(std::coroutine_handle<RoutinePromise> h) : handle_(h) {}
  std::coroutine_handle<RoutinePromise> Release() { return std::exchange(handle_, {}); }

  std::coroutine_handle<RoutinePromise> handle_;
};

// A started routine, held weakly: it may be asked whether it still runs, awaited by a routine or a
// task (co_await handle resumes when it ends), and stopped through its owner.
class RoutineHandle {
 public:
  RoutineHandle() = default;

  // True until the routine returns or is stopped; false for a refused start.
  bool IsRunning() const;
  // A task that completes when the routine ends: inline at its return, in phase 8 when stopped.
  Task<void> Completion() const;

 private:
  friend class AsyncScheduler;
  explicit RoutineHandle(std::weak_ptr<RoutineRecord> record) : record_(std::move(record)) {}
  std::weak_ptr<RoutineRecord> record_;
};

// Awaits a wait object from a routine.
class RoutineWaitAwaiter {
 public:
  explicit RoutineWaitAwaiter(WaitRequest request) : request_(std::move(request)) {}
  bool await_ready();
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
  void await_resume();

 private:
  WaitRequest request_;
  RoutineRecord* record_ = nullptr;
  std::exception_ptr readyError_;
};

// Runs a nested routine under the awaiting routine's record.
class NestedRoutineAwaiter {
 public:
  explicit NestedRoutineAwaiter(Routine routine) : routine_(std::move(routine)) {}
  bool await_ready() const { return !routine_.handle_; }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> outer);
  void await_resume();

 private:
  Routine routine_;
};

// Awaits a task (or a started routine's completion) from a routine: resumes inline when it
// completes, unless the routine was stopped meanwhile.
template <class T>
class RoutineTaskAwaiter final : public TaskWaiter {
 public:
  explicit RoutineTaskAwaiter(std::shared_ptr<TaskState<T>> state) : state_(std::move(state)) {}
  RoutineTaskAwaiter(const RoutineTaskAwaiter&) = delete;
  RoutineTaskAwaiter& operator=(const RoutineTaskAwaiter&) = delete;
  ~RoutineTaskAwaiter() {
    if (registered_) state_->RemoveWaiter(*this);
  }
  bool await_ready() const { return !state_ || state_->IsCompleted(); }
  void await_suspend(std::coroutine_handle<RoutinePromise> h);
  T await_resume() const {
    if (!state_) throw InvalidOperationException("An empty task can't be awaited.");
    return state_->Result();
  }
  void Wake() override {
    registered_ = false;
    record_->scheduler->Step(*record_);
  }

 private:
  std::shared_ptr<TaskState<T>> state_;
  RoutineRecord* record_ = nullptr;
  bool registered_ = false;
};

class RoutinePromise {
 public:
  Routine get_return_object() { return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  auto final_suspend() noexcept {
    struct Final {
      bool await_ready() noexcept { return false; }
      // A nested routine hands control back to the routine that awaited it; the started one
      // suspends for good and the scheduler destroys it.
      std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> h) noexcept {
        RoutinePromise& p = h.promise();
        if (p.parent) {
          p.record->active = p.parent;
          return p.parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    return Final{};
  }
  void return_void() {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  template <class W>
  requires requires(W& w) {
    { w.Request() } -> std::same_as<WaitRequest>;
  }
  RoutineWaitAwaiter await_transform(W&& wait) { return RoutineWaitAwaiter(wait.Request()); }
  NestedRoutineAwaiter await_transform(Routine&& nested) { return NestedRoutineAwaiter(std::move(nested)); }
  template <class U>
  RoutineTaskAwaiter<U> await_transform(const Task<U>& task) {
    return RoutineTaskAwaiter<U>(task.State());
  }
  RoutineTaskAwaiter<void> await_transform(const RoutineHandle& handle) {
    return RoutineTaskAwaiter<void>(handle.Completion().State());
  }

  RoutineRecord* record = nullptr;
  std::coroutine_handle<RoutinePromise> parent;
  std::exception_ptr error;
};

template <class T>
void RoutineTaskAwaiter<T>::await_suspend(std::coroutine_handle<RoutinePromise> h) {
  record_ = h.promise().record;
  record_->scheduler->BeginWait(*record_, {WaitKind::Task});
  state_->AddWaiter(*this);
  registered_ = true;
}

}  // namespace engine
