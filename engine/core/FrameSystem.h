#pragma once

namespace engine {

class Component;

// A part of the engine that takes a turn at fixed places of every frame (input, physics, routines,
// UI events, layout, drawing). Systems register with the runtime context and are called in
// registration order at each place; the frame order itself is documented on FrameLoop.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;

  // Phase 1, after the time step: sample input devices.
  virtual void SampleInput() {}
  // Phase 3, once per fixed step, after the fixed-step callbacks: advance the physics world.
  virtual void PhysicsStep() {}
  // Phase 3, once per fixed step, after physics: resume what waits for the fixed step.
  virtual void FixedStepWaits() {}
  // Phase 4, before the update callbacks: deliver pointer events.
  virtual void PointerEvents() {}
  // Phase 5, first: resume routines that came due.
  virtual void RoutinesDue() {}
  // Phase 5, second: run main-thread work that came due, in the order it came due.
  virtual void MainThreadWork() {}
  // After phase 5, before phase 6: advance animators and skeletal animations and pose their objects.
  virtual void Animations() {}
  // Phase 7, first: compute layout.
  virtual void Layout() {}
  // Phase 7, second: draw.
  virtual void Draw() {}
  // Phase 8, first: resume what waits for the end of the frame.
  virtual void EndOfFrameWaits() {}
  // Phase 8, second: release what dead owners left (before their memory is freed).
  virtual void ReleaseDeadOwners() {}

  // A component was added to an object (before its creation callbacks).
  virtual void ComponentAttached(Component&) {}
  // A component's enable or disable callback has just run.
  virtual void ComponentEnabledChanged(Component&) {}
  // A component's object went inactive in the hierarchy (called once per component).
  virtual void ComponentDeactivated(Component&) {}
  // A component was destroyed; it reads absent already.
  virtual void ComponentDestroyed(Component&) {}
};

}  // namespace engine
