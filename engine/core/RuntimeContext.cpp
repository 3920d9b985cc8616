/*
 * Builds and tears down one runtime context and keeps the process-wide pointer to the current one.
 * Each context remembers its predecessor, so nested contexts must end in reverse order of
 * creation.
 */
#include "engine/core/RuntimeContext.h"

#include <algorithm>

#include "engine/core/Exceptions.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Guard.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {

namespace {
RuntimeContext* current = nullptr;
}

RuntimeContext::RuntimeContext(std::unique_ptr<Clock> clock)
    : clock_(std::move(clock)), mainThread_(std::this_thread::get_id()), previous_(current) {
  current = this;
  time_.realtimeAtStart = clock_->Now();
  time_.lastFrameRealTime = time_.realtimeAtStart;
  world_ = std::make_unique<World>(*this);
  scenes_ = std::make_unique<SceneManager>(*this);
  loop_ = std::make_unique<FrameLoop>(*this);
}

RuntimeContext::~RuntimeContext() {
  // Objects go first, while the services their destroy callbacks may use still exist.
  world_->DestroyAll();
  // Iterates over a copy, so a system that is added or removed during the calls cannot invalidate
  // the loop.
  for (auto* s : std::vector<FrameSystem*>(systems_)) s->ReleaseDeadOwners();
  world_->FreeDead();
  while (!endingHooks_.empty()) {
    // The hook leaves the list before it runs, so a hook may add another, which then runs next.
    auto hook = std::move(endingHooks_.back());
    endingHooks_.pop_back();
    Guarded("context shutdown", hook);
  }
  systems_.clear();
  store_.Clear();
  scenes_.reset();
  world_.reset();
  // Restored only now, so that code run by the teardown above still finds this context through
  // Current().
  current = previous_;
}

RuntimeContext& RuntimeContext::Current() {
  if (!current) throw InvalidOperationException("No runtime context is running.");
  return *current;
}

RuntimeContext* RuntimeContext::TryCurrent() { return current; }

void RuntimeContext::AddSystem(FrameSystem& system) {
  if (std::find(systems_.begin(), systems_.end(), &system) == systems_.end()) systems_.push_back(&system);
}

void RuntimeContext::RemoveSystem(FrameSystem& system) { std::erase(systems_, &system); }

void RuntimeContext::RunFrame() { loop_->RunFrame(); }

}  // namespace engine
