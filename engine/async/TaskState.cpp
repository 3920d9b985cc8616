#include "engine/async/TaskState.h"

#include "engine/async/DeferredQueue.h"
#include "engine/core/Exceptions.h"
#include "engine/core/Guard.h"

namespace engine {

TaskStateBase::TaskStateBase(std::weak_ptr<DeferredQueue> queue)
    : queue_(std::move(queue)), hadQueue_(!queue_.expired()) {}

TaskStateBase::~TaskStateBase() = default;

void TaskStateBase::Finish(TaskStatus status, std::exception_ptr error) {
  if (IsCompleted()) return;
  auto self = shared_from_this();  // a waiter may drop the last handle
  error_ = std::move(error);
  status_.store(status, std::memory_order_release);
  if (status == TaskStatus::Faulted && forgotten_) LogFault();
  // One entry at a time from the live list: a woken waiter may remove later waiters (by destroying
  // their coroutines), and those must not be woken.
  while (!waiters_.empty()) {
    Entry e = std::move(waiters_.front());
    waiters_.pop_front();
    if (e.waiter) {
      Guarded("a task continuation", [&] { e.waiter->Wake(); });
    } else {
      Guarded("a task continuation", e.callback);
    }
  }
}

void TaskStateBase::FinishAnyThread(TaskStatus status, std::exception_ptr error) {
  auto queue = queue_.lock();
  if (!queue) {
    // A state made outside any runtime context has no main thread to go to.
    if (!hadQueue_) Finish(status, std::move(error));
    return;
  }
  if (queue->IsMainThread()) {
    Finish(status, std::move(error));
    return;
  }
  auto self = shared_from_this();
  queue->Post([self, status, error] { self->Finish(status, error); });
}

void TaskStateBase::AddWaiter(TaskWaiter& waiter) { waiters_.push_back({&waiter, {}}); }

void TaskStateBase::RemoveWaiter(TaskWaiter& waiter) {
  for (auto it = waiters_.begin(); it != waiters_.end(); ++it)
    if (it->waiter == &waiter) {
      waiters_.erase(it);
      return;
    }
}

void TaskStateBase::OnCompleted(std::function<void()> fn) {
  if (IsCompleted()) {
    Guarded("a task continuation", fn);
    return;
  }
  waiters_.push_back({nullptr, std::move(fn)});
}

void TaskStateBase::MarkForgotten() {
  forgotten_ = true;
  if (Status() == TaskStatus::Faulted) LogFault();
}

void TaskStateBase::LogFault() {
  if (faultLogged_) return;
  faultLogged_ = true;
  LogUnhandled("a fire-and-forget task", error_);
}

void TaskStateBase::ThrowIfNotSucceeded() const {
  switch (Status()) {
    case TaskStatus::RanToCompletion: return;
    case TaskStatus::Running: throw InvalidOperationException("The task has not completed yet.");
    default: std::rethrow_exception(error_);
  }
}

}  // namespace engine
