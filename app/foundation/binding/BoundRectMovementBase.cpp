#include "app/foundation/binding/BoundRectMovementBase.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Lumard::Binding::BindingBehaviours {

void BoundRectMovementBase::FindDefaults(engine::Ref<engine::RectTransform>& rect,
                                         engine::Ref<engine::AudioSource>& source) {
  if (!rect) {
    auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (own) rect = engine::Ref<engine::RectTransform>(own);
  }
  if (!source) source = engine::Ref<engine::AudioSource>(GetComponentInParent<engine::AudioSource>());
}

void BoundRectMovementBase::OnDisable() {
  disabling_ = true;
  MultiStateBoundBehaviour::OnDisable();
  disabling_ = false;
}

void BoundRectMovementBase::BeginStates() {
  engine::RectTransform* rect = MovedRect();
  if (!rect) {
    // Without a rectangle there is nothing to move; the view stays unbound.
    engine::Log::Error("{} on '{}' has no UI rectangle to move.", className_, Name());
    return;
  }
  PrepareStates(*rect);
  prepared_ = true;
  MultiStateBoundBehaviour::BeginStates();
}

void BoundRectMovementBase::SetDefaultState() {
  ApplyStateAtOnce(-1);
  GetSceneObject().SetActive(!StateDisables(-1));
}

void BoundRectMovementBase::GoToState(int index) {
  if (!IsAlive() || !prepared_) return;
  if (index < -1 || index >= static_cast<int>(StateCount())) {
    engine::Log::Error("{} on '{}' has no state {} (it has {}).", className_, Name(), index, StateCount());
    return;
  }
  if (disabling_ && !GetSceneObject().ActiveInHierarchy()) {
    // A check flushed while the object is being deactivated: a move started now would be stopped by
    // that same deactivation, and activating the object would fight it. The move's own deactivation
    // enters the state again once it is over; any other leaves the object inactive at the layout.
    ++moveSerial_;
    if (selfDeactivating_) {
      deferredState_ = index;
      return;
    }
    ApplyStateAtOnce(index);
    // A parent's deactivation leaves the object's own flag on, so a state that hides its view clears
    // it here: otherwise the view would come back with its parent. Deactivating an object that is
    // already inactive in the hierarchy runs no callbacks.
    if (StateDisables(index)) GetSceneObject().SetActive(false);
    return;
  }
  // A new serial first: activating the object below may re-enter this view.
  const uint64_t serial = ++moveSerial_;
  StopRoutine(move_);
  move_ = {};
  engine::SceneObject& object = GetSceneObject();
  object.SetActive(true);
  if (!StillCurrent(serial)) return;
  if (object.ActiveInHierarchy()) {
    // The move runs to its first wait before StartRoutine returns; a state entered from its start
    // event has its own move by then, which is the one to keep.
    engine::RoutineHandle started = StartRoutine(Move(serial, index));
    if (StillCurrent(serial)) move_ = started;
    return;
  }
  ApplyStateAtOnce(index);
  object.SetActive(!StateDisables(index));
}

bool BoundRectMovementBase::EnterDeferredState() {
  if (!deferredState_) return false;
  const int index = *deferredState_;
  deferredState_.reset();
  if (IsAlive()) GoToState(index);
  return true;
}

float BoundRectMovementBase::StepProgress(const engine::AnimationCurve& curve, float duration) {
  t_ = duration > 0 ? t_ + engine::Time::DeltaTime() / duration : 1;
  v_ = curve.Evaluate(t_);
  return v_;
}

bool BoundRectMovementBase::DeactivateAtMoveEnd(uint64_t serial) {
  // Deactivating stops the move's routine, but only from its next wait on; a state check flushed by
  // the deactivation is deferred until it is over, then entered here.
  selfDeactivating_ = true;
  GetSceneObject().SetActive(false);
  selfDeactivating_ = false;
  if (EnterDeferredState()) return false;
  return StillCurrent(serial);
}

}  // namespace Lumard::Binding::BindingBehaviours
