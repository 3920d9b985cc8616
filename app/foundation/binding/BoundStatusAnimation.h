#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/foundation/binding/AsyncAnimationSequenceData.h"
#include "app/foundation/binding/MultiStateBoundBehaviour.h"
#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Ref.h"

namespace Lumard::Binding::BindingBehaviours {

// A multi-state view that plays one awaitable animation sequence per state: a status badge that
// pulses while connecting, a panel that folds away once a task is done. It starts in the default
// state applied at once (or, with canSkipDefaultState, in whatever state its first check finds,
// applied at once); later changes play the state's sequence, with its sounds on `source`. A state
// whose disableAfterTransition is set leaves the view's object inactive once its animation has
// ended; the next state without that flag activates the object again before playing.
//
// Applied at once, a state's sequence raises only its end events. A new state stops an animation
// in progress where it stands, without its end events; disabling the view settles one instead: it
// jumps to its end and raises its end events.
class BoundStatusAnimation : public MultiStateBoundBehaviour {
 public:
  struct Fields {
    bool canSkipDefaultState = false;         // leave the default state out at start-up
    engine::Ref<engine::AudioSource> source;  // plays the sequences' clips; the shared default source when unset
    AsyncAnimationSequenceData defaultData;   // the default state (-1)
    std::vector<AsyncAnimationSequenceData> stateData;  // one per trigger combination, in order
  };
  Fields fields;

  // Whether no state has been shown yet (the default state was skipped at start-up).
  bool FirstState() const { return firstState_; }
  // The state whose animation is playing, if any.
  std::optional<int> AnimateTarget() const { return animateTarget_; }

  // Copies the base's editor fields, then this view's.
  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // Marks the flush of a pending state check, so that a state entered while the object is being
  // deactivated neither activates it again nor starts an animation the deactivation would stop.
  void OnDisable() override;
  // A pending check runs at once (base); then an animation in progress jumps to its end with its
  // end events, and a state that disables the object leaves it inactive.
  void FlushStateCheck() override;
  // Enters state `index` (-1 the default state): at once while no state has been shown; otherwise
  // stops the animation in progress, activates the object unless the state leaves it inactive
  // anyway, and plays the state's animation, or applies it at once off the hierarchy.
  void GoToState(int index) override;
  // At start-up: shows the default state at once, unless canSkipDefaultState is set.
  void SetDefaultState() override;

 private:
  // The data of state `index`, or null for a state it has none for (logged when `report`).
  AsyncAnimationSequenceData* Data(int index, bool report);
  // Shows a state at once: its end state with only its end events, then the object's own active
  // flag set to the opposite of disableAfterTransition (never activated while being deactivated).
  void ShowAtOnce(int index);
  // Whether the state entry numbered `serial` is still the view's current one.
  bool StillCurrent(uint64_t serial) const { return IsAlive() && serial == serial_; }
  engine::Routine StateRoutine(uint64_t serial, int index);
  // Enters the state deferred during the routine's own deactivation, if any.
  void EnterDeferredState();

  bool firstState_ = true;
  std::optional<int> animateTarget_;
  uint64_t serial_ = 0;
  bool disabling_ = false;            // inside OnDisable
  bool selfDeactivating_ = false;     // the state routine is deactivating the object at its end
  std::optional<int> deferredState_;  // entered during that deactivation; entered again after it
};

}  // namespace Lumard::Binding::BindingBehaviours
