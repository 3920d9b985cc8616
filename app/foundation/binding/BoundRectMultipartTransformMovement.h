#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/foundation/binding/MultiStateBoundBehaviour.h"
#include "app/foundation/binding/RectTransformMultipleMovementData.h"
#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Lumard::Binding::BindingBehaviours {

// A multi-state view that moves its own UI rectangle through a sequence of layouts per state, each
// part with its own delay, clips, duration and end event: a menu that first slides, then folds.
// Parts blend pivot, anchors, anchored position and size difference; the scale is left alone. A
// state may deactivate the view's object after its last part.
//
// A new state stops a move in progress where it stands (no further part events, no deactivation)
// and starts from the current layout. Off the active hierarchy the state's last layout is applied
// at once, without events.
class BoundRectMultipartTransformMovement : public MultiStateBoundBehaviour {
 public:
  // Editor fields.
  engine::AnimationCurve transitionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  // progress to blend factor
  engine::Ref<engine::RectTransform> myTransform;      // the rectangle that moves; the view's own, found at creation
  RectTransformMultipleMovementData defaultTransform;  // the default state (-1); without parts, the start-up layout
  std::vector<RectTransformMultipleMovementData> stateTransforms;  // one per trigger combination, in order
  engine::Ref<engine::AudioSource> source;                         // plays the part clips; found at creation when unset

  // Whether a move routine is running.
  bool IsMoving() const { return move_.IsRunning(); }
  // Linear progress and blend factor of the current (or last) part.
  float Progress() const { return t_; }
  float BlendFactor() const { return v_; }
  // The run-time copies made at start-up.
  const ExpandedRectTransformMultipleMovementData& DefaultData() const { return defaultData_; }
  const std::vector<ExpandedRectTransformMultipleMovementData>& StateData() const { return stateData_; }

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  void OnCreate() override;
  // Marks the flush of a pending state check, so that a state entered while the object is being
  // deactivated does not start a move that the deactivation would stop at once.
  void OnDisable() override;
  // Copies the default and state sequences, then shows the default state and binds.
  void BeginStates() override;
  // Stops a move in progress, activates the object and moves (or jumps, off the hierarchy) to the state.
  void GoToState(int index) override;
  // Applies the default state's last layout at once and activates the object, or deactivates it when
  // the default state says so.
  void SetDefaultState() override;

 private:
  ExpandedRectTransformMultipleMovementData& Target(int index);
  // Whether the move numbered `serial` is still the view's current one (see BoundRectTransformMovement).
  bool StillCurrent(uint64_t serial) const { return IsAlive() && serial == moveSerial_; }
  engine::Routine Move(uint64_t serial, int index);
  // Enters the state deferred during the move's own deactivation, if any; returns whether there was one.
  bool EnterDeferredState();
  // The last part's layout at once; nothing for a state without parts.
  void ApplyLastPart(const ExpandedRectTransformMultipleMovementData& target);

  ExpandedRectTransformMultipleMovementData defaultData_;
  std::vector<ExpandedRectTransformMultipleMovementData> stateData_;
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
