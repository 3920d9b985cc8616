/*
 * Implements the ownership of routine frames and the awaiters that suspend them. A wait reaches
 * the scheduler through the routine's record, and a predicate's error comes back the same way on
 * resumption. A nested routine borrows the outer one's record, so both are stepped and stopped as
 * one.
 */
#include "engine/async/Routine.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
  auto r = record_.lock();
  return r && !r->done && !r->stopped;
}

Task<void> RoutineHandle::Completion() const {
  auto r = record_.lock();
  // An expired record can't be waited on any more, so the caller gets a finished task instead of
  // one that never completes.
  if (!r) return Task<void>::CompletedTask();
  return Task<void>(r->ended);
}

bool RoutineWaitAwaiter::await_ready() {
  if (request_.kind != WaitKind::Condition) return false;
  try {
    return !request_.keepWaiting();
  } catch (...) {
    // An error from the first check skips the suspension, and await_resume rethrows it at the
    // routine's co_await.
    readyError_ = std::current_exception();
    return true;
  }
}

void RoutineWaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
  record_ = h.promise().record;
  record_->scheduler->BeginWait(*record_, request_);
}

void RoutineWaitAwaiter::await_resume() {
  if (readyError_) std::rethrow_exception(std::exchange(readyError_, nullptr));
  if (record_ && record_->waitError) std::rethrow_exception(std::exchange(record_->waitError, nullptr));
}

std::coroutine_handle<> NestedRoutineAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> outer) {
  RoutinePromise& inner = routine_.handle_.promise();
  inner.record = outer.promise().record;
  inner.parent = outer;
  // Later steps must resume the inner frame, not the outer one; the inner routine's final suspend
  // points this back at the parent.
  inner.record->active = routine_.handle_;
  return routine_.handle_;
}

void NestedRoutineAwaiter::await_resume() {
  if (!routine_.handle_) return;
  if (auto error = routine_.handle_.promise().error) std::rethrow_exception(error);
}

}  // namespace engine
