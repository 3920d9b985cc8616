/*
 * Runs routines, which belong to a component, and resumes tasks, timers and posted work at fixed
 * points of the frame. A wait is stored with the frame, counter or time it is measured by; the
 * frame hooks look for waits that are due and resume them. Stopping a routine just marks it: the
 * release pass later destroys its frame and then finishes its completion state, so a coroutine is
 * not destroyed while it runs. Resumed code may add routines, waits or work, so the passes settle
 * what they will run beforehand.
 */
#include "engine/async/AsyncScheduler.h"

#include <algorithm>

#include "engine/async/Routine.h"
#include "engine/async/Task.h"
#include "engine/async/TimeTolerance.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// Owners' deaths caused by the cancellations of phase 8 are released in the same phase, a bounded
// number of rounds, so that no frame outlives its owner's memory.
constexpr int kReleaseRounds = 16;
}  // namespace

AsyncScheduler::AsyncScheduler(RuntimeContext& context)
    : context_(context), queue_(std::make_shared<DeferredQueue>(context.GetClock())) {
  // Suspended frames go before any other class-wide slot, whatever was made first, because their
  // locals may point into those services.
  context.AddEndingHook([this] { DestroyEverything(); });
}

// The ending hook may have run already, in which case the lists are empty and little is left to
// do. Task states share the queue and may outlive the scheduler, so the queue is closed, not just
// dropped.
AsyncScheduler::~AsyncScheduler() {
  DestroyEverything();
  queue_->Close();
  context_.RemoveSystem(*this);
}

AsyncScheduler& AsyncScheduler::Of(RuntimeContext& context) {
  if (auto* found = context.Store().Find<AsyncScheduler>()) return *found;
  auto made = std::make_shared<AsyncScheduler>(context);
  context.Store().Set(made);
  context.AddSystem(*made);
  return *made;
}

AsyncScheduler& AsyncScheduler::Current() { return Of(RuntimeContext::Current()); }

AsyncScheduler* AsyncScheduler::TryCurrent() {
  RuntimeContext* context = RuntimeContext::TryCurrent();
  return context ? &Of(*context) : nullptr;
}

// ---- Routines ----

RoutineHandle AsyncScheduler::Start(Component& owner, Routine routine) {
  if (!routine.Valid()) {
    Log::Error("A routine can't be started twice, nor an empty one.");
    return {};
  }
  if (!owner.IsAlive()) {
    Log::Error("Couldn't start a routine: its component has been destroyed.");
    return {};
  }
  if (!owner.GetSceneObject().ActiveInHierarchy()) {
    Log::Error("Couldn't start a routine: the object \"{}\" is inactive.", owner.Name());
    return {};
  }
  auto record = std::make_shared<RoutineRecord>();
  record->scheduler = this;
  record->owner = &owner;
  record->ownerLife = owner.Life();
  record->ownerType = &typeid(owner);
  record->ended = std::make_shared<TaskState<void>>(queue_);
  // Release takes the frame out of the Routine. From here the record owns it, and FinishRoutine,
  // ReleaseOnce or DestroyEverything destroys it.
  auto h = routine.Release();
  h.promise().record = record.get();
  record->root = h;
  record->active = h;
  record->waiting = true;
  // Listed before the first step, so code run by that step can already stop it through StopAll.
  // The step runs up to the first wait, so the routine may be finished when the handle is
  // returned.
  routines_.push_back(record);
  Step(*record);
  return RoutineHandle(record);
}

void AsyncScheduler::Stop(Component& owner, const RoutineHandle& handle) {
  auto r = handle.record_.lock();
  // A handle used with another component is ignored, as is one whose routine has ended. A routine
  // may stop itself: it runs on to its next wait or its end and isn't resumed after that.
  if (!r || r->done || r->ownerLife != owner.Life()) return;
  r->stopped = true;
}

void AsyncScheduler::StopAll(Component& owner) { StopOwned(owner); }

void AsyncScheduler::StopOwned(Component& owner) {
  const auto& life = owner.Life();
  for (auto& r : routines_)
    if (!r->done && r->ownerLife == life) r->stopped = true;
}

void AsyncScheduler::Step(RoutineRecord& record) {
  // A coroutine must not be resumed while it runs, so a step asked for from inside its own code is
  // ignored.
  if (record.running || record.stopped || record.done || !record.active) return;
  record.running = true;
  record.waiting = false;
  record.active.resume();
  record.running = false;
  if (record.root.done()) FinishRoutine(record);
}

void AsyncScheduler::FinishRoutine(RoutineRecord& record) {
  record.done = true;
  auto root = std::coroutine_handle<RoutinePromise>::from_address(record.root.address());
  // The promise lives inside the frame, so the error is copied out before destroy().
  std::exception_ptr error = root.promise().error;
  root.destroy();
  record.root = {};
  record.active = {};
  if (error) LogUnhandledIn(*record.ownerType, "routine", error);
  // A routine that threw also ends as RanToCompletion: its error is logged, not passed on through
  // this state.
  if (record.ended->TryClaim()) record.ended->Finish(TaskStatus::RanToCompletion, nullptr);
}

void AsyncScheduler::BeginWait(RoutineRecord& record, const WaitRequest& request) {
  const TimeState& t = context_.TimeValues();
  record.waiting = true;
  record.wait = request.kind;
  // RoutinesDue requires a later frame than this one, so even a wait of 0 seconds lasts until the
  // next frame.
  record.waitFrame = t.frameCount;
  record.keepWaiting = nullptr;
  switch (request.kind) {
    // The counter's value when the wait began: a wait started at 7 is due when the counter reaches
    // 8.
    case WaitKind::FixedStep: record.waitEpoch = fixedSteps_; break;
    case WaitKind::EndOfFrame: record.waitEpoch = endOfFramePasses_; break;
    case WaitKind::ScaledSeconds: record.waitUntil = t.time + request.seconds; break;
    case WaitKind::RealtimeSeconds: record.waitUntil = context_.GetClock().Now() + request.seconds; break;
    case WaitKind::Condition: record.keepWaiting = request.keepWaiting; break;
    default: break;
  }
}

// ---- Task frames and timers ----

std::list<TaskPromiseBase*>::iterator AsyncScheduler::RegisterFrame(TaskPromiseBase* frame) {
  return frames_.insert(frames_.end(), frame);
}

void AsyncScheduler::UnregisterFrame(std::list<TaskPromiseBase*>::iterator it) { frames_.erase(it); }

void AsyncScheduler::AddTimer(double deadline, std::function<void()> work) {
  timers_.push_back({deadline, queue_->NextSequence(), std::move(work)});
}

void AsyncScheduler::AddTaskWait(const WaitRequest& request, std::shared_ptr<WakeToken> token) {
  const TimeState& t = context_.TimeValues();
  TaskWait w{request, t.frameCount, 0, 0, queue_->NextSequence(), std::move(token)};
  switch (request.kind) {
    case WaitKind::FixedStep: w.beginEpoch = fixedSteps_; break;
    case WaitKind::EndOfFrame: w.beginEpoch = endOfFramePasses_; break;
    case WaitKind::ScaledSeconds: w.until = t.time + request.seconds; break;
    case WaitKind::RealtimeSeconds: w.until = context_.GetClock().Now() + request.seconds; break;
    default: break;
  }
  taskWaits_.push_back(std::move(w));
}

bool AsyncScheduler::TaskWaitDue(TaskWait& w, std::exception_ptr& error) {
  const TimeState& t = context_.TimeValues();
  switch (w.request.kind) {
    case WaitKind::NextFrame: return t.frameCount > w.beginFrame;
    case WaitKind::ScaledSeconds: return t.frameCount > w.beginFrame && t.time + kTimeTolerance >= w.until;
    case WaitKind::RealtimeSeconds:
      return t.frameCount > w.beginFrame && context_.GetClock().Now() + kTimeTolerance >= w.until;
    case WaitKind::Condition:
      // The condition is not asked in the frame the wait began. If it throws, the wait counts as
      // due and MainThreadWork hands the error over with the wake token.
      if (t.frameCount <= w.beginFrame) return false;
      try {
        return !w.request.keepWaiting();
      } catch (...) {
        error = std::current_exception();
        return true;
      }
    default: return false;
  }
}

// ---- Frame hooks ----

void AsyncScheduler::FixedStepWaits() {
  // Counted up first, so older waits have a smaller epoch, while a wait begun during this pass
  // takes the new number and stays for the next step.
  ++fixedSteps_;
  // A step may start routines and make the vector reallocate: hence the count taken beforehand,
  // the index and the copied pointer.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto r = routines_[i];
    if (r->Suspended() && r->wait == WaitKind::FixedStep && r->waitEpoch < fixedSteps_) Step(*r);
  }
  std::vector<std::shared_ptr<WakeToken>> due;
  std::erase_if(taskWaits_, [&](TaskWait& w) {
    if (!w.token->Armed()) return true;
    if (w.request.kind != WaitKind::FixedStep || w.beginEpoch >= fixedSteps_) return false;
    due.push_back(w.token);
    return true;
  });
  // Woken after erase_if is through, since a resumed task may add a wait to taskWaits_.
  for (auto& token : due) token->Wake();
}

void AsyncScheduler::RoutinesDue() {
  const TimeState& t = context_.TimeValues();
  double now = context_.GetClock().Now();
  // Routines started during this pass ran to their first wait already and wait for a later frame.
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto r = routines_[i];
    if (!r->Suspended() || t.frameCount <= r->waitFrame) continue;
    bool due = false;
    switch (r->wait) {
      case WaitKind::NextFrame: due = true; break;
      case WaitKind::ScaledSeconds: due = t.time + kTimeTolerance >= r->waitUntil; break;
      case WaitKind::RealtimeSeconds: due = now + kTimeTolerance >= r->waitUntil; break;
      case WaitKind::Condition: try { due = !r->keepWaiting();
        } catch (...) {
          r->waitError = std::current_exception();
          due = true;
        }
        break;
      default: break;
    }
    if (due) Step(*r);
  }
}

// Gathers posted work, due timers and due task waits into one list and runs it by stamp, then by
// sequence number. Task waits carry the frame's start: if that is 10.00, a timer due at 9.99 runs
// before them and one due at 10.01 after. Work posted meanwhile waits for the next pass.
void AsyncScheduler::MainThreadWork() {
  double now = context_.GetClock().Now();
  double frameStart = context_.TimeValues().lastFrameRealTime;
  std::vector<DeferredQueue::Item> due = queue_->TakePosted();
  std::erase_if(timers_, [&](Timer& timer) {
    if (timer.deadline > now + kTimeTolerance) return false;
    due.push_back({timer.deadline, timer.seq, std::move(timer.work)});
    return true;
  });
  std::erase_if(taskWaits_, [&](TaskWait& w) {
    if (!w.token->Armed()) return true;
    std::exception_ptr error;
    if (!TaskWaitDue(w, error)) return false;
    w.token->error = error;
    due.push_back({frameStart, w.seq, [token = w.token] { token->Wake(); }});
    return true;
  });
  std::stable_sort(due.begin(), due.end(), [](const DeferredQueue::Item& a, const DeferredQueue::Item& b) {
    return a.stamp != b.stamp ? a.stamp < b.stamp : a.seq < b.seq;
  });
  for (auto& item : due) Guarded("main-thread work", item.work);
}

// Routines go first, then tasks, then the queue's end-of-frame work, which is taken last and so
// includes what the first two added to it.
void AsyncScheduler::EndOfFrameWaits() {
  ++endOfFramePasses_;
  size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    auto r = routines_[i];
    if (r->Suspended() && r->wait == WaitKind::EndOfFrame && r->waitEpoch < endOfFramePasses_) Step(*r);
  }
  std::vector<std::shared_ptr<WakeToken>> due;
  std::erase_if(taskWaits_, [&](TaskWait& w) {
    if (!w.token->Armed()) return true;
    if (w.request.kind != WaitKind::EndOfFrame || w.beginEpoch >= endOfFramePasses_) return false;
    due.push_back(w.token);
    return true;
  });
  for (auto& token : due) token->Wake();
  for (auto& work : queue_->TakeEndOfFrame()) Guarded("end-of-frame work", work);
}

bool AsyncScheduler::ReleaseOnce() {
  // Frames first, all of them, so that no cancellation below resumes code that sees a half-released
  // owner; then the completions, which may resume awaiters that still have a living owner.
  std::vector<std::shared_ptr<TaskState<void>>> endedRoutines;
  for (auto& r : routines_) {
    // A running routine is passed over; its frame goes in a later round or pass, once it is
    // suspended.
    if (!r->stopped || r->running || !r->root) continue;
    r->root.destroy();  // the nested frames go with it
    r->root = {};
    r->active = {};
    endedRoutines.push_back(r->ended);
  }
  // Collected first, because destroying a frame takes it off frames_. The shared state is kept as
  // well, as it is finished after its frame is gone.
  std::vector<std::pair<std::coroutine_handle<>, std::shared_ptr<TaskStateBase>>> dead;
  for (TaskPromiseBase* p : frames_)
    if (p->OwnerDead()) dead.emplace_back(p->Handle(), p->State());
  // Destroying a task frame destroys no other task frame (frames own themselves, not each other).
  std::vector<std::shared_ptr<TaskStateBase>> canceled;
  for (auto& [h, state] : dead) {
    canceled.push_back(state);
    h.destroy();
  }
  if (endedRoutines.empty() && canceled.empty()) return false;
  for (auto& s : endedRoutines)
    if (s->TryClaim()) s->Finish(TaskStatus::RanToCompletion, nullptr);
  for (auto& s : canceled)
    if (s->TryClaim()) s->Finish(TaskStatus::Canceled, std::make_exception_ptr(OperationCanceledException()));
  return true;
}

void AsyncScheduler::ReleaseDeadOwners() {
  // Completions may resume code that stops more routines or ends more owners, so rounds repeat
  // until one releases nothing or the limit is reached.
  for (int round = 0; round < kReleaseRounds && ReleaseOnce(); ++round) {
  }
  // A stopped record whose frame still exists is kept, so that a later pass can destroy it.
  std::erase_if(routines_, [](const std::shared_ptr<RoutineRecord>& r) { return r->done || (r->stopped && !r->root); });
}

void AsyncScheduler::ComponentDeactivated(Component& component) { StopOwned(component); }

void AsyncScheduler::ComponentDestroyed(Component& component) { StopOwned(component); }

void AsyncScheduler::DestroyEverything() {
  for (auto& r : routines_) {
    if (r->root && !r->running) r->root.destroy();
    r->root = {};
    r->active = {};
    r->stopped = true;
  }
  routines_.clear();
  // Starts from the front again after each frame, since destroying one changes the list.
  while (!frames_.empty()) {
    std::coroutine_handle<> h = frames_.front()->Handle();
    h.destroy();  // its promise takes itself off the list
  }
  timers_.clear();
  taskWaits_.clear();
}

}  // namespace engine
