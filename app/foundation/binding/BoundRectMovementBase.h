#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "app/foundation/binding/MultiStateBoundBehaviour.h"
#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Lumard::Binding::BindingBehaviours {

// The state machine that the bound rect-transform movements share: entering a state (a move when
// the view's object is in the active hierarchy, the state's layout and deactivation at once
// otherwise), the numbering of moves so that an outdated move touches nothing more, and the state
// deferred while a move deactivates its own object. Subclasses own the states' data and the move
// routine, and reach the machine through the hooks below.
//
// A new state stops a move in progress where it stands, without its end event or deactivation. A
// state check flushed while the object is being deactivated starts no move (the deactivation would
// stop it at once): by the move's own deactivation it is deferred and entered once that is over;
// by any other it applies the state's layout and deactivation at once and leaves the object
// inactive.
class BoundRectMovementBase : public MultiStateBoundBehaviour {
 public:
  // Whether a move routine is running.
  bool IsMoving() const { return move_.IsRunning(); }
  // Linear progress and blend factor of the current (or last) move.
  float Progress() const { return t_; }
  float BlendFactor() const { return v_; }

 protected:
  // `className` names the view in log lines.
  explicit BoundRectMovementBase(const char* className) : className_(className) {}

  // Marks the flush of a pending state check, so that a state entered while the object is being
  // deactivated does not start a move that the deactivation would stop at once.
  void OnDisable() override;
  // Prepares the states' data (PrepareStates), then shows the default state and binds; a view
  // without a rectangle to move stays unbound.
  void BeginStates() final;
  // Stops a move in progress, activates the object and moves (or jumps, off the hierarchy) to the state.
  void GoToState(int index) final;
  // Applies the default state's layout at once and activates the object, or deactivates it when the
  // default state says so.
  void SetDefaultState() final;

  // The rectangle that moves (the editor's myTransform), or null.
  virtual engine::RectTransform* MovedRect() const = 0;
  // Makes the run-time copies of the states, relative to the rectangle that moves.
  virtual void PrepareStates(const engine::RectTransform& rect) = 0;
  // The number of states besides the default one (-1).
  virtual size_t StateCount() const = 0;
  // Applies the layout that state `index` ends at, at once.
  virtual void ApplyStateAtOnce(int index) = 0;
  // Whether state `index` deactivates the view's object once reached.
  virtual bool StateDisables(int index) const = 0;
  // The move to state `index`, numbered `serial`; it checks StillCurrent after every call out.
  virtual engine::Routine Move(uint64_t serial, int index) = 0;

  // Whether the move numbered `serial` is still the view's current one: no new state has been entered
  // and the view lives. Checked after every call out (events, activation), which may re-enter.
  bool StillCurrent(uint64_t serial) const { return IsAlive() && serial == moveSerial_; }
  // Starts the progress of a move (or of one of its parts) at 0.
  void BeginProgress() { t_ = 0; }
  // One frame of progress over `duration` seconds of scaled time, shaped by `curve`; returns the
  // blend factor. A duration of zero or less, or not a number (which would never advance, or would
  // divide by zero), makes the move one step.
  float StepProgress(const engine::AnimationCurve& curve, float duration);
  // Deactivates the view's object at the end of move `serial`. Returns whether that move is still
  // current afterwards: a state check flushed by the deactivation may have taken over.
  bool DeactivateAtMoveEnd(uint64_t serial);
  // Creation-time defaults: the view's own rectangle when none is set, and the first audio source on
  // the view's object or its ancestors when none is set.
  void FindDefaults(engine::Ref<engine::RectTransform>& rect, engine::Ref<engine::AudioSource>& source);

  const char* ClassName() const { return className_; }

 private:
  // Enters the state deferred during the move's own deactivation, if any; returns whether there was one.
  bool EnterDeferredState();

  const char* className_;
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
