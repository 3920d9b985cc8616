#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ContextStore.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

class World;
class SceneManager;
class FrameLoop;

// Everything class-wide of one run of the app: the clock and time, the log, the objects of all loaded
// scenes, the scene manager, the frame systems and the store of class-wide slots (singletons,
// settings, platform services, caches). The app makes one; every test makes a fresh one. Making a
// context makes it current; destroying it destroys its objects (with their callbacks), then its
// slots, and makes the previous context current again.
class RuntimeContext {
 public:
  explicit RuntimeContext(std::unique_ptr<Clock> clock);
  RuntimeContext(const RuntimeContext&) = delete;
  RuntimeContext& operator=(const RuntimeContext&) = delete;
  ~RuntimeContext();

  // The current context; throws InvalidOperationException when there is none.
  static RuntimeContext& Current();
  static RuntimeContext* TryCurrent();

  Clock& GetClock() const { return *clock_; }
  engine::Logger& Logger() { return logger_; }
  TimeState& TimeValues() { return time_; }
  World& GetWorld() const { return *world_; }
  SceneManager& Scenes() const { return *scenes_; }
  FrameLoop& Loop() const { return *loop_; }
  ContextStore& Store() { return store_; }

  // Frame systems are called in registration order at their places in the frame.
  void AddSystem(FrameSystem& system);
  void RemoveSystem(FrameSystem& system);
  const std::vector<FrameSystem*>& Systems() const { return systems_; }

  // Runs `hook` when the context ends, after its objects are gone and before any store slot is
  // destroyed, so that what the hook releases may still use every service. Hooks run newest first.
  void AddEndingHook(std::function<void()> hook) { endingHooks_.push_back(std::move(hook)); }

  // Runs one frame (see FrameLoop for the order).
  void RunFrame();

  bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

 private:
  std::unique_ptr<Clock> clock_;
  engine::Logger logger_;
  TimeState time_;
  std::vector<FrameSystem*> systems_;
  std::vector<std::function<void()>> endingHooks_;
  ContextStore store_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<FrameLoop> loop_;
  std::thread::id mainThread_;
  RuntimeContext* previous_;
};

}  // namespace engine
