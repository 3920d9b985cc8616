#include "app/foundation/binding/BoundRectTransformMovement.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Lumard::Binding::BindingBehaviours {

void BoundRectTransformMovement::CopyEditorFields(const engine::Component& source_) {
  MultiStateBoundBehaviour::CopyEditorFields(source_);
  const auto& other = static_cast<const BoundRectTransformMovement&>(source_);
  transitionCurve = other.transitionCurve;
  transitionTime = other.transitionTime;
  myTransform = other.myTransform;
  defaultTransform = other.defaultTransform;
  stateTransforms = other.stateTransforms;
  source = other.source;
}

void BoundRectTransformMovement::OnCreate() {
  if (!myTransform) {
    auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (own) myTransform = engine::Ref<engine::RectTransform>(own);
  }
  if (!source) source = engine::Ref<engine::AudioSource>(GetComponentInParent<engine::AudioSource>());
}

void BoundRectTransformMovement::OnDisable() {
  disabling_ = true;
  MultiStateBoundBehaviour::OnDisable();
  disabling_ = false;
}

void BoundRectTransformMovement::BeginStates() {
  engine::RectTransform* rect = myTransform.Get();
  if (!rect) {
    // Without a rectangle there is nothing to move; the view stays unbound.
    engine::Log::Error("BoundRectTransformMovement on '{}' has no UI rectangle to move.", Name());
    return;
  }
  defaultData_ = defaultTransform.transform ? ExpandedRectTransformMovementData(defaultTransform, *rect)
                                            : ExpandedRectTransformMovementData(*rect);
  stateData_.clear();
  stateData_.reserve(stateTransforms.size());
  for (size_t i = 0; i < stateTransforms.size(); ++i) {
    if (!stateTransforms[i].transform)
      engine::Log::Error(
          "BoundRectTransformMovement on '{}': state {} has no target rectangle; it keeps the start-up layout.", Name(),
          i);
    stateData_.emplace_back(stateTransforms[i], *rect);
  }
  prepared_ = true;
  MultiStateBoundBehaviour::BeginStates();
}

ExpandedRectTransformMovementData& BoundRectTransformMovement::Target(int index) {
  return index < 0 ? defaultData_ : stateData_[static_cast<size_t>(index)];
}

void BoundRectTransformMovement::ApplyAtOnce(const ExpandedRectTransformMovementData& target) {
  engine::RectTransform* rect = myTransform.Get();
  if (!rect) return;
  RectTransformLayout::Blend(*rect, RectTransformLayout::Of(*rect), target.layout, 1, true);
}

void BoundRectTransformMovement::SetDefaultState() {
  ApplyAtOnce(defaultData_);
  GetSceneObject().SetActive(!defaultData_.disableAfterTransition);
}

void BoundRectTransformMovement::GoToState(int index) {
  if (!IsAlive() || !prepared_) return;
  if (index < -1 || index >= static_cast<int>(stateData_.size())) {
    engine::Log::Error("BoundRectTransformMovement on '{}' has no state {} (it has {}).", Name(), index,
                       stateData_.size());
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
    ApplyAtOnce(Target(index));
    // A parent's deactivation leaves the object's own flag on, so a state that hides its view clears
    // it here: otherwise the view would come back with its parent. Deactivating an object that is
    // already inactive in the hierarchy runs no callbacks.
    if (Target(index).disableAfterTransition) GetSceneObject().SetActive(false);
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
  const ExpandedRectTransformMovementData& target = Target(index);
  ApplyAtOnce(target);
  object.SetActive(!target.disableAfterTransition);
}

bool BoundRectTransformMovement::EnterDeferredState() {
  if (!deferredState_) return false;
  const int index = *deferredState_;
  deferredState_.reset();
  if (IsAlive()) GoToState(index);
  return true;
}

engine::Routine BoundRectTransformMovement::Move(uint64_t serial, int index) {
  Target(index).onMovementStart.Invoke();
  if (!StillCurrent(serial)) co_return;
  if (Target(index).delay > engine::Mathf::Epsilon) co_await engine::WaitForSeconds(Target(index).delay);

  engine::RectTransform* rect = myTransform.Get();
  if (!rect) co_return;
  t_ = 0;
  const RectTransformLayout start = RectTransformLayout::Of(*rect);
  PlayRandomMovementClip(source, Target(index).clipsPool);
  while (t_ < 1) {
    // A duration of zero or less (or not a number) would never advance, or would divide by zero:
    // such a move is one step.
    t_ = transitionTime > 0 ? t_ + engine::Time::DeltaTime() / transitionTime : 1;
    v_ = transitionCurve.Evaluate(t_);
    rect = myTransform.Get();
    if (!rect) co_return;
    RectTransformLayout::Blend(*rect, start, Target(index).layout, v_, true);
    co_await engine::NextFrame();
  }

  if (Target(index).disableAfterTransition) {
    // Deactivating stops this routine, but only from its next wait on: the end event is still raised,
    // unless a state check flushed by the deactivation has started another move.
    selfDeactivating_ = true;
    GetSceneObject().SetActive(false);
    selfDeactivating_ = false;
    if (EnterDeferredState()) co_return;
    if (!StillCurrent(serial)) co_return;
  }
  Target(index).onMovementEnd.Invoke();
}

}  // namespace Lumard::Binding::BindingBehaviours
