#pragma once

#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class ChildProcess;

// The child processes started in one runtime context. When the context ends (its store slots are
// destroyed, after every scene object is gone), each child that still runs is killed and reaped, so
// no child outlives the context that started it.
class ChildProcessRegistry {
 public:
  ChildProcessRegistry() = default;
  ChildProcessRegistry(const ChildProcessRegistry&) = delete;
  ChildProcessRegistry& operator=(const ChildProcessRegistry&) = delete;
  ~ChildProcessRegistry();

  // Records a child with the current context's registry (nothing without a context).
  static void Add(const std::shared_ptr<ChildProcess>& child);
  // How many recorded children still run.
  static int RunningCount();

 private:
  std::mutex mutex_;
  std::vector<std::weak_ptr<ChildProcess>> children_;
};

}  // namespace platform
