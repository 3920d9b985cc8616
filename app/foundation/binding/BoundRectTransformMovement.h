#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/foundation/binding/MultiStateBoundBehaviour.h"
#include "app/foundation/binding/RectTransformMovementData.h"
#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Lumard::Binding::BindingBehaviours {

// A multi-state view that moves its own UI rectangle to one target layout per state: a panel that
// slides in while a flag holds, a button that grows while selected. Each move blends pivot, anchors,
// anchored position, size difference and scale from where the rectangle stands to the state's
// layout over `transitionTime`, shaped by `transitionCurve`; a state may deactivate the view's object
// once it is reached, and the next state change activates it again before moving.
//
// A new state stops a move in progress where it stands (without its end event or deactivation) and
// starts from the current layout. When the view's object is not active in the hierarchy after
// activating itself (an inactive parent), the state's layout is applied at once, without events.
class BoundRectTransformMovement : public MultiStateBoundBehaviour {
 public:
  // Editor fields.
  engine::AnimationCurve transitionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  // progress to blend factor
  float transitionTime = 1;                        // seconds of every move; zero (or less) makes a move one step
  engine::Ref<engine::RectTransform> myTransform;  // the rectangle that moves; the view's own, found at creation
  RectTransformMovementData defaultTransform;      // the default state (-1); without a rectangle, the start-up layout
  std::vector<RectTransformMovementData> stateTransforms;  // one per trigger combination, in order
  engine::Ref<engine::AudioSource> source;                 // plays the movement clips; found at creation when unset

  // Whether a move routine is running.
  bool IsMoving() const { return move_.IsRunning(); }
  // Linear progress and blend factor of the current (or last) move.
  float Progress() const { return t_; }
  float BlendFactor() const { return v_; }
  // The run-time copies made at start-up.
  const ExpandedRectTransformMovementData& DefaultData() const { return defaultData_; }
  const std::vector<ExpandedRectTransformMovementData>& StateData() const { return stateData_; }

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnCreate() override;
  // Marks the flush of a pending state check, so that a state entered while the object is being
  // deactivated does not start a move that the deactivation would stop at once.
  void OnDisable() override;
  // Copies the default and state layouts, then shows the default state and binds.
  void BeginStates() override;
  // Stops a move in progress, activates the object and moves (or jumps, off the hierarchy) to the state.
  void GoToState(int index) override;
  // Applies the default layout at once and activates the object, or deactivates it when the default
  // state says so.
  void SetDefaultState() override;

 private:
  ExpandedRectTransformMovementData& Target(int index);
  // Whether the move numbered `serial` is still the view's current one: no new state has been entered
  // and the view lives. Checked after every call out (events, activation), which may re-enter.
  bool StillCurrent(uint64_t serial) const { return IsAlive() && serial == moveSerial_; }
  engine::Routine Move(uint64_t serial, int index);
  // Enters the state deferred during the move's own deactivation, if any; returns whether there was one.
  bool EnterDeferredState();
  void ApplyAtOnce(const ExpandedRectTransformMovementData& target);

  ExpandedRectTransformMovementData defaultData_;
  std::vector<ExpandedRectTransformMovementData> stateData_;
  bool prepared_ = false;
  float t_ = 0;
  float v_ = 0;
  uint64_t moveSerial_ = 0;
  bool disabling_ = false;            // inside OnDisable
  bool selfDeactivating_ = false;     // the move is deactivating the object at its end
  std::optional<int> deferredState_;  // entered during that deactivation; entered again after it
  engine::RoutineHandle move_;
};

}  // namespace Lumard::Binding::BindingBehaviours
