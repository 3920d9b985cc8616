/*
 * Keeps weak references to the children started under a runtime context, in a registry held by
 * that context's store, and ends those still alive when the registry is destroyed. Add and
 * RunningCount reach it through the current context and work under its mutex.
 */
#include "platform/process/ChildProcessRegistry.h"

#include <algorithm>

#include "engine/core/RuntimeContext.h"
#include "platform/process/ChildProcess.h"

namespace platform {

ChildProcessRegistry::~ChildProcessRegistry() {
  std::vector<std::shared_ptr<ChildProcess>> live;
  for (auto& weak : children_)
    if (auto child = weak.lock()) live.push_back(std::move(child));
  // Every child is asked to end before the first wait, so the grace periods run side by side
  // instead of adding up.
  for (auto& child : live) child->Kill();
  // The grace before SIGKILL, and a little for the reaping thread.
  for (auto& child : live) child->Wait(ChildProcess::kKillGraceSeconds + 2.0);
}

void ChildProcessRegistry::Add(const std::shared_ptr<ChildProcess>& child) {
  auto* context = engine::RuntimeContext::TryCurrent();
  if (!context) return;
  auto& registry = context->Store().Get<ChildProcessRegistry>();
  std::lock_guard lock(registry.mutex_);
  // Entries of destroyed children go here, so the list does not grow with every child ever
  // started.
  std::erase_if(registry.children_, [](const std::weak_ptr<ChildProcess>& w) { return w.expired(); });
  registry.children_.push_back(child);
}

int ChildProcessRegistry::RunningCount() {
  auto* context = engine::RuntimeContext::TryCurrent();
  auto* registry = context ? context->Store().Find<ChildProcessRegistry>() : nullptr;
  if (!registry) return 0;
  std::lock_guard lock(registry->mutex_);
  return static_cast<int>(
      std::count_if(registry->children_.begin(), registry->children_.end(), [](const std::weak_ptr<ChildProcess>& w) {
        auto child = w.lock();
        return child && child->IsRunning();
      }));
}

}  // namespace platform
