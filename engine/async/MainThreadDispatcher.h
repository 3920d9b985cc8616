#pragma once

#include <functional>
#include <memory>

namespace engine {

class DeferredQueue;

// A handle that other threads use to send work to the main thread of one runtime context. Take it
// on the main thread (Current()) and hand it to the thread; it stays safe to use after the context
// ended, when posts are refused. Posted work runs guarded: an exception is logged.
class MainThreadDispatcher {
 public:
  MainThreadDispatcher() = default;
  // The dispatcher of the current context; throws InvalidOperationException when none runs.
  static MainThreadDispatcher Current();

  // Runs `work` in phase 5 of the next frame whose phase 5 begins after this call, in the order it
  // was posted among the work that came due; false once the context ended. Any thread.
  bool Post(std::function<void()> work) const;
  // Runs `work` in phase 8 of the current frame (of the next frame when phase 8 has begun); false
  // once the context ended. Any thread.
  bool PostToEndOfFrame(std::function<void()> work) const;
  // Whether the calling thread is the context's main thread.
  bool IsMainThread() const;

 private:
  explicit MainThreadDispatcher(std::shared_ptr<DeferredQueue> queue) : queue_(std::move(queue)) {}
  std::shared_ptr<DeferredQueue> queue_;
};

}  // namespace engine
