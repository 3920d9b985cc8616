#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/RuntimeContext.h"
#include "engine/core/TypeName.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Calls one hook on every system registered when the call began.
template <class Hook>
void EachSystem(RuntimeContext& ctx, const char* where, Hook hook) {
  std::vector<FrameSystem*> systems = ctx.Systems();
  for (FrameSystem* s : systems) {
    const auto& now = ctx.Systems();
    if (std::find(now.begin(), now.end(), s) == now.end()) continue;
    Guarded(where, [&] { hook(*s); });
  }
}

}  // namespace

template <class Call>
void FrameLoop::ForEachReady(const std::vector<Component*>& list, const char* callback, Call call) {
  // By index up to the size at the start: callbacks may add components (they wait for the next
  // frame anyway, having no start-up yet) and the vector may grow under the loop.
  const size_t n = list.size();
  // Components are reached through pointers, which the hardware cannot run ahead of: ask for the
  // component a few places on while this one runs, so large worlds do not wait on memory each time.
  constexpr size_t kAhead = 24;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(list[i + kAhead]);
    Component* c = list[i];
    if (!c->IsAlive() || !c->started_ || !c->enableCalled_) continue;
    GuardedCallback(typeid(*c), callback, [c, &call] { call(*c); });
  }
}

void FrameLoop::RunFrame() {
  World& world = context_.GetWorld();
  AdvanceTime();
  EachSystem(context_, "input sampling", [](FrameSystem& s) { s.SampleInput(); });
  StartUpPass();
  FixedSteps();
  EachSystem(context_, "pointer events", [](FrameSystem& s) { s.PointerEvents(); });
  UpdatePass();
  EachSystem(context_, "routines", [](FrameSystem& s) { s.RoutinesDue(); });
  EachSystem(context_, "main-thread work", [](FrameSystem& s) { s.MainThreadWork(); });
  EachSystem(context_, "animations", [](FrameSystem& s) { s.Animations(); });
  LateUpdatePass();
  EachSystem(context_, "layout", [](FrameSystem& s) { s.Layout(); });
  EachSystem(context_, "drawing", [](FrameSystem& s) { s.Draw(); });
  EachSystem(context_, "end-of-frame waits", [](FrameSystem& s) { s.EndOfFrameWaits(); });
  EachSystem(context_, "release of dead owners", [](FrameSystem& s) { s.ReleaseDeadOwners(); });
  world.FreeDead();
  context_.Scenes().EndOfFrame();
}

void FrameLoop::AdvanceTime() {
  TimeState& t = context_.TimeValues();
  double now = context_.GetClock().Now();
  double wall = std::max(0.0, now - t.lastFrameRealTime);
  t.lastFrameRealTime = now;
  t.unscaledDeltaTime = wall;
  t.deltaTime = std::min(wall, t.maximumDeltaTime) * t.timeScale;
  t.unscaledTime += wall;
  t.time += t.deltaTime;
  t.fixedAccumulator += t.deltaTime;
  ++t.frameCount;
  t.firstFrame = false;
}

void FrameLoop::StartUpPass() {
  World& world = context_.GetWorld();
  world.RunStartUps(Object::NextInstanceId());
}

void FrameLoop::FixedSteps() {
  TimeState& t = context_.TimeValues();
  World& world = context_.GetWorld();
  // A tiny tolerance keeps sums like 3 x (1/150) from missing the step they add up to.
  while (t.fixedAccumulator + 1e-9 >= t.fixedDeltaTime) {
    t.fixedAccumulator -= t.fixedDeltaTime;
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = true;
    ForEachReady(world.FixedSteppers(), "OnFixedStep", [](Component& c) { c.OnFixedStep(); });
    EachSystem(context_, "physics step", [](FrameSystem& s) { s.PhysicsStep(); });
    EachSystem(context_, "fixed-step waits", [](FrameSystem& s) { s.FixedStepWaits(); });
    t.inFixedStep = false;
  }
  if (t.fixedAccumulator < 0) t.fixedAccumulator = 0;
}

void FrameLoop::UpdatePass() {
  ForEachReady(context_.GetWorld().Updaters(), "OnUpdate", [](Component& c) { c.OnUpdate(); });
}

void FrameLoop::LateUpdatePass() {
  ForEachReady(context_.GetWorld().LateUpdaters(), "OnLateUpdate", [](Component& c) { c.OnLateUpdate(); });
}

}  // namespace engine
