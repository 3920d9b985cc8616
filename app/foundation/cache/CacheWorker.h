#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "engine/async/MainThreadDispatcher.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"

namespace Lumard::Cache {

// The remote-asset cache's worker: one thread per runtime context that reads cached files and
// decodes sounds away from the main thread, one job at a time in the order they came. A job's result
// (or its exception) is handed back on the main thread. The thread starts with the first job and
// is joined when the context ends; jobs still waiting then are dropped and their tasks never
// complete.
class CacheWorker {
 public:
  CacheWorker() = default;
  ~CacheWorker();
  CacheWorker(const CacheWorker&) = delete;
  CacheWorker& operator=(const CacheWorker&) = delete;

  // Runs `job` on the worker of the current context; its task completes on the main thread. Main
  // thread.
  template <class R>
  static engine::Task<R> Run(std::function<R()> job) {
    engine::TaskCompletionSource<R> completion;
    engine::Task<R> task = completion.Task();
    engine::MainThreadDispatcher dispatcher = engine::MainThreadDispatcher::Current();
    Current().Post([job = std::move(job), completion, dispatcher]() mutable {
      try {
        R result = job();
        dispatcher.Post(
            [completion, result = std::move(result)]() mutable { completion.TrySetResult(std::move(result)); });
      } catch (...) {
        dispatcher.Post(
            [completion, error = std::current_exception()]() mutable { completion.TrySetException(error); });
      }
    });
    return task;
  }

 private:
  static CacheWorker& Current();
  void Post(std::function<void()> job);
  void Loop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace Lumard::Cache
