/*
 * Runs queued jobs on one thread: Post adds a job under the mutex and signals, and Loop takes the
 * front one and runs it unlocked, so posting never waits for a job.
 */
#include "app/foundation/cache/CacheWorker.h"

#include "engine/core/RuntimeContext.h"

namespace Lumard::Cache {

CacheWorker& CacheWorker::Current() { return engine::RuntimeContext::Current().Store().Get<CacheWorker>(); }

CacheWorker::~CacheWorker() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  // Waits for a job in progress; the mutex must be free by now, since Loop needs it to see stop_.
  if (thread_.joinable()) thread_.join();
}

void CacheWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
    if (!thread_.joinable()) thread_ = std::thread([this] { Loop(); });
  }
  wake_.notify_one();
}

void CacheWorker::Loop() {
  while (true) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (stop_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    job();  // catches its own exceptions (see Run)
  }
}

}  // namespace Lumard::Cache
