#pragma once

#include <vector>

namespace engine {

class Component;
class RuntimeContext;

// Runs one frame of a runtime context, always in this order:
// 1. Time: the frame's delta is min(wall delta, maximum delta) x time scale; unscaled values and
//    the frame count follow; then input is sampled, so everything later in the frame sees one state.
// 2. Start-up callbacks of the components enabled since the last start-up pass, in creation order,
//    so that a component is set up before its first fixed step or update. Only the components that
//    wait for their start-up are visited.
// 3. Fixed steps, while the accumulator holds one: fixed-step callbacks, the physics step with its
//    trigger and collision callbacks, then what waits for the fixed step. Physics sees the forces
//    the callbacks set, and routines resume after the step they waited for. The physics step
//    (PhysicsWorld) moves bodies to poses set on their transforms, advances the world by one step,
//    writes the moved bodies' poses back, then calls trigger enter, stay and exit and collision
//    enter handlers, so handlers see the poses the step produced.
// 4. UI pointer events, then update callbacks in creation order: handlers see this frame's input
//    before the components that react to it. The fixed-step, update and late-update passes visit
//    only the components whose class overrides that callback.
// 5. Routines that came due, then main-thread work that came due (timers, completions posted from
//    other threads), in the order it came due; work that comes due during this phase runs in the
//    next frame, so the phase always ends. Then the animators and skeletal animations advance by the
//    frame's delta and pose their objects: after every update, routine and completion that set their
//    parameters or started their animations this frame, so a trigger set anywhere acts in the same
//    frame, and before the late updates, which see the posed objects.
// 6. Late-update callbacks, which see the state every update left.
// 7. Canvas layout, then drawing (the 3D scene's cameras, then the canvases over them): what is
//    drawn is what this frame computed.
// 8. End of frame: end-of-frame waits, the release of dead owners' routines and of deferred memory,
//    a scene load requested this frame, and an allowed held scene activation. Loads come last so
//    that code after a load request runs on in the old scene for the rest of the frame. Memory is
//    only swept when something was destroyed.
class FrameLoop {
 public:
  explicit FrameLoop(RuntimeContext& context) : context_(context) {}

  void RunFrame();

 private:
  // Phase 1.
  void AdvanceTime();
  // Phase 2.
  void StartUpPass();
  // Phase 3.
  void FixedSteps();
  // Phase 4, after the pointer events.
  void UpdatePass();
  // Phase 6.
  void LateUpdatePass();

  // Calls `call` on each live, started and enabled component of a creation-ordered list.
  template <class Call>
  static void ForEachReady(const std::vector<Component*>& list, const char* callback, Call call);

  RuntimeContext& context_;
};

}  // namespace engine
