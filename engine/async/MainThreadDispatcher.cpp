/*
 * Forwards posts and the thread check to the scheduler's deferred queue, which is shared so that a
 * handle can outlive the context; a default-made dispatcher has no queue and answers false.
 */
#include "engine/async/MainThreadDispatcher.h"

#include "engine/async/AsyncScheduler.h"
#include "engine/async/DeferredQueue.h"

namespace engine {

MainThreadDispatcher MainThreadDispatcher::Current() { return MainThreadDispatcher(AsyncScheduler::Current().Queue()); }

bool MainThreadDispatcher::Post(std::function<void()> work) const { return queue_ && queue_->Post(std::move(work)); }

bool MainThreadDispatcher::PostToEndOfFrame(std::function<void()> work) const {
  return queue_ && queue_->PostToEndOfFrame(std::move(work));
}

bool MainThreadDispatcher::IsMainThread() const { return queue_ && queue_->IsMainThread(); }

}  // namespace engine
