#include "engine/async/DeferredQueue.h"

#include <utility>

#include "engine/core/Clock.h"

namespace engine {

DeferredQueue::DeferredQueue(const Clock& clock) : clock_(&clock), mainThread_(std::this_thread::get_id()) {}

bool DeferredQueue::Post(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  // The clock is read under the lock: it lives as long as the context, which closes the queue first.
  posted_.push_back({clock_->Now(), NextSequence(), std::move(work)});
  return true;
}

bool DeferredQueue::PostToEndOfFrame(std::function<void()> work) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  endOfFrame_.push_back(std::move(work));
  return true;
}

std::vector<DeferredQueue::Item> DeferredQueue::TakePosted() {
  std::lock_guard lock(mutex_);
  return std::exchange(posted_, {});
}

std::vector<std::function<void()>> DeferredQueue::TakeEndOfFrame() {
  std::lock_guard lock(mutex_);
  return std::exchange(endOfFrame_, {});
}

void DeferredQueue::Close() {
  std::vector<Item> posted;
  std::vector<std::function<void()>> end;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    posted.swap(posted_);
    end.swap(endOfFrame_);
  }
  // The dropped work is destroyed outside the lock, since its captures may post in turn.
}

}  // namespace engine
