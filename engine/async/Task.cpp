/*
 * Implements the parts of tasks that need no template: the registration of frames with the
 * scheduler, the end of a frame, waits, and the ready-made and combined tasks. A wait hands the
 * scheduler a shared token that carries the frame's handle, and the awaiter disarms it when it is
 * destroyed. Where several parties may settle one state, TryClaim picks the one that does.
 */
#include "engine/async/Task.h"

#include "engine/core/RuntimeContext.h"

namespace engine {

// A frame made while no context runs stays unregistered, and a wait object awaited in it throws.
TaskPromiseBase::TaskPromiseBase() : scheduler_(AsyncScheduler::TryCurrent()) {
  if (scheduler_) {
    entry_ = scheduler_->RegisterFrame(this);
    registered_ = true;
  }
}

TaskPromiseBase::~TaskPromiseBase() {
  if (registered_) scheduler_->UnregisterFrame(entry_);
}

void TaskPromiseBase::unhandled_exception() noexcept {
  error_ = std::current_exception();
  // Rethrowing sorts the error by type: OperationCanceledException makes the task cancelled,
  // anything else faulted. The error is kept in both cases.
  try {
    std::rethrow_exception(error_);
  } catch (const OperationCanceledException&) {
    outcome_ = TaskStatus::Canceled;
  } catch (...) {
    outcome_ = TaskStatus::Faulted;
  }
}

void TaskFinalAwaiter::await_suspend(std::coroutine_handle<> h) noexcept {
  // Everything needed is copied out first: this awaiter lives in the frame that is destroyed here.
  std::shared_ptr<TaskStateBase> state = promise->state_;
  TaskStatus outcome = promise->outcome_;
  std::exception_ptr error = promise->error_;
  // The frame goes before the state finishes, so its locals are destroyed and its registry entry
  // is removed before any awaiter resumes.
  h.destroy();
  if (state->TryClaim()) state->Finish(outcome, std::move(error));
}

TaskWaitAwaiter::TaskWaitAwaiter(WaitRequest request, const TaskPromiseBase& frame)
    : request_(std::move(request)), frame_(&frame) {}

TaskWaitAwaiter::~TaskWaitAwaiter() {
  // The token is shared and may outlive this awaiter; disarming it marks the handle as no longer
  // to be resumed.
  if (token_) token_->armed = false;
}

bool TaskWaitAwaiter::await_ready() {
  if (request_.kind != WaitKind::Condition) return false;
  try {
    return !request_.keepWaiting();
  } catch (...) {
    readyError_ = std::current_exception();
    return true;
  }
}

void TaskWaitAwaiter::await_suspend(std::coroutine_handle<> h) {
  AsyncScheduler* scheduler = frame_->scheduler_;
  if (!scheduler) throw InvalidOperationException("A wait needs a running runtime context.");
  token_ = std::make_shared<WakeToken>();
  token_->handle = h;
  token_->frame = frame_;
  scheduler->AddTaskWait(request_, token_);
}

void TaskWaitAwaiter::await_resume() {
  if (readyError_) std::rethrow_exception(readyError_);
  if (token_ && token_->error) std::rethrow_exception(token_->error);
}

Task<void> TaskStatics::Delay(int milliseconds, CancellationToken token) {
  // Checked before the length, so a cancelled token with a delay of 0 gives a cancelled task, not
  // a completed one.
  if (token.IsCancellationRequested()) return FromCanceled();
  if (milliseconds <= 0) return CompletedTask();
  AsyncScheduler& scheduler = AsyncScheduler::Current();
  auto state = std::make_shared<TaskState<void>>(scheduler.Queue());
  // Shared with the timer's work, which keeps the registration alive after this function returns;
  // destroying it here would unregister the callback at once.
  auto registration = std::make_shared<CancellationRegistration>();
  if (token.CanBeCanceled()) {
    std::weak_ptr<TaskState<void>> weak = state;
    *registration = token.Register([weak] {
      if (auto s = weak.lock(); s && s->TryClaim())
        s->FinishAnyThread(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException()));
    });
  }
  // The deadline is in seconds, so 1500 ms falls due at Now() + 1.5. If cancellation claimed the
  // state first, the timer only disposes the registration.
  scheduler.AddTimer(scheduler.Context().GetClock().Now() + milliseconds / 1000.0, [state, registration] {
    registration->Dispose();
    if (state->TryClaim()) state->Finish(TaskStatus::RanToCompletion, nullptr);
  });
  return Task<void>(state);
}

Task<void> TaskStatics::NextFrame() { co_await engine::NextFrame{}; }

Task<void> TaskStatics::WaitSeconds(float seconds) { co_await engine::WaitForSeconds(seconds); }

Task<void> TaskStatics::CompletedTask() {
  // The state is finished before anyone can wait on it, so it needs no queue to carry a
  // completion.
  auto state = std::make_shared<TaskState<void>>(std::weak_ptr<DeferredQueue>());
  state->TryClaim();
  state->Finish(TaskStatus::RanToCompletion, nullptr);
  return Task<void>(state);
}

Task<void> TaskStatics::FromException(std::exception_ptr error) {
  auto state = std::make_shared<TaskState<void>>(std::weak_ptr<DeferredQueue>());
  state->TryClaim();
  state->Finish(TaskStatus::Faulted, std::move(error));
  return Task<void>(state);
}

Task<void> TaskStatics::FromCanceled() {
  auto state = std::make_shared<TaskState<void>>(std::weak_ptr<DeferredQueue>());
  state->TryClaim();
  state->Finish(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException()));
  return Task<void>(state);
}

// Awaits the tasks in list order and holds back their errors, so it ends only after the last one
// has. The first fault in list order wins over any cancellation: with task 0 cancelled and task 2
// faulted, the fault is thrown. An empty list completes without waiting.
Task<void> TaskStatics::WhenAll(std::vector<Task<void>> tasks) {
  std::exception_ptr fault;
  std::exception_ptr cancel;
  for (const auto& t : tasks) {
    try {
      co_await t;
    } catch (const OperationCanceledException&) {
      if (!cancel) cancel = std::current_exception();
    } catch (...) {
      if (!fault) fault = std::current_exception();
    }
  }
  if (fault) std::rethrow_exception(fault);
  if (cancel) std::rethrow_exception(cancel);
}

namespace detail {

std::shared_ptr<TaskState<size_t>> MakeWhenAnyState() {
  AsyncScheduler* s = AsyncScheduler::TryCurrent();
  return std::make_shared<TaskState<size_t>>(s ? std::weak_ptr<DeferredQueue>(s->Queue())
                                               : std::weak_ptr<DeferredQueue>());
}

void SettleWhenAny(const std::shared_ptr<TaskState<size_t>>& result, size_t index) {
  // Only the first task to settle gets past the claim: if task 2 ends before task 0, the result is
  // 2 and the call for 0 returns here. The value is set before Finish because awaiters may read it
  // as soon as they resume.
  if (!result->TryClaim()) return;
  result->SetValue(index);
  result->Finish(TaskStatus::RanToCompletion, nullptr);
}

}  // namespace detail

}  // namespace engine
