#include "app/foundation/binding/BoundStatusAnimation.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Lumard::Binding::BindingBehaviours {

void BoundStatusAnimation::CopyEditorFields(const engine::Component& source) {
  MultiStateBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundStatusAnimation&>(source).fields;
}

AsyncAnimationSequenceData* BoundStatusAnimation::Data(int index, bool report) {
  if (index == -1) return &fields.defaultData;
  if (index >= 0 && static_cast<size_t>(index) < fields.stateData.size())
    return &fields.stateData[static_cast<size_t>(index)];
  if (report)
    engine::Log::Error("BoundStatusAnimation on '{}' has no animation for state {} (it has {}).", Name(), index,
                       fields.stateData.size());
  return nullptr;
}

void BoundStatusAnimation::OnDisable() {
  disabling_ = true;
  MultiStateBoundBehaviour::OnDisable();
  disabling_ = false;
}

void BoundStatusAnimation::SetDefaultState() {
  if (!fields.canSkipDefaultState) ShowAtOnce(-1);
}

void BoundStatusAnimation::ShowAtOnce(int index) {
  AsyncAnimationSequenceData* data = Data(index, true);
  if (!data) return;
  firstState_ = false;
  const bool active = !data->disableAfterTransition;
  data->animation.AnimateImmediate(false, true);
  // An end listener may have destroyed the view.
  if (!IsAlive()) return;
  engine::SceneObject& object = GetSceneObject();
  if (object.ActiveSelf() == active) return;
  // Activating an object from inside its own deactivation would run its enable callbacks in the
  // middle of its disable callbacks; it stays inactive, as whoever deactivated it wants.
  if (active && disabling_) return;
  object.SetActive(active);
}

void BoundStatusAnimation::GoToState(int index) {
  if (!IsAlive() || !Data(index, true)) return;
  if (firstState_) {
    ShowAtOnce(index);
    return;
  }
  // A new serial first: activating the object below may re-enter this view.
  const uint64_t serial = ++serial_;
  // Every routine of the view: a sequence's groups run their members as routines of the view.
  StopAllRoutines();
  animateTarget_.reset();
  engine::SceneObject& object = GetSceneObject();
  if (disabling_ && !object.ActiveInHierarchy()) {
    // A check flushed while the object is being deactivated: an animation started now would be
    // stopped by that same deactivation, and activating the object would fight it. The routine's
    // own deactivation enters the state again once it is over; any other shows it at once.
    if (selfDeactivating_) {
      deferredState_ = index;
      return;
    }
    ShowAtOnce(index);
    return;
  }
  if (!object.ActiveSelf()) {
    if (Data(index, false)->disableAfterTransition) {
      ShowAtOnce(index);
      return;
    }
    object.SetActive(true);
    if (!StillCurrent(serial)) return;
  }
  if (object.ActiveInHierarchy()) {
    StartRoutine(StateRoutine(serial, index));
    return;
  }
  ShowAtOnce(index);
}

engine::Routine BoundStatusAnimation::StateRoutine(uint64_t serial, int index) {
  animateTarget_ = index;
  co_await Data(index, false)->animation.AnimateAsync(engine::Ref<engine::Component>(this), fields.source);
  if (!StillCurrent(serial)) co_return;
  // Forgotten before the deactivation below: its flush must not settle an animation that has ended.
  animateTarget_.reset();
  AsyncAnimationSequenceData* data = Data(index, true);
  if (!data) co_return;
  const bool active = !data->disableAfterTransition;
  engine::SceneObject& object = GetSceneObject();
  if (object.ActiveSelf() == active) co_return;
  selfDeactivating_ = !active;
  object.SetActive(active);
  selfDeactivating_ = false;
  EnterDeferredState();
}

void BoundStatusAnimation::EnterDeferredState() {
  if (!deferredState_) return;
  const int index = *deferredState_;
  deferredState_.reset();
  if (IsAlive()) GoToState(index);
}

void BoundStatusAnimation::FlushStateCheck() {
  MultiStateBoundBehaviour::FlushStateCheck();
  if (!animateTarget_) return;
  const int index = *animateTarget_;
  animateTarget_.reset();
  ++serial_;
  // Disabling the component alone leaves its routines running; the settled animation must not go
  // on and end a second time.
  StopAllRoutines();
  // A view being destroyed only forgets the animation: its objects are going away with it.
  if (!IsAlive()) return;
  AsyncAnimationSequenceData* data = Data(index, true);
  if (!data) return;
  data->animation.AnimateImmediate(false, true);
  // The stopped routine would have left the object inactive at its end; a parent's deactivation
  // must not bring it back when the parent returns.
  if (IsAlive() && data->disableAfterTransition && GetSceneObject().ActiveSelf()) GetSceneObject().SetActive(false);
}

}  // namespace Lumard::Binding::BindingBehaviours
