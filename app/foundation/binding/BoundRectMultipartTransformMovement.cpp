#include "app/foundation/binding/BoundRectMultipartTransformMovement.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace Lumard::Binding::BindingBehaviours {

void BoundRectMultipartTransformMovement::CopyEditorFields(const engine::Component& source_) {
  MultiStateBoundBehaviour::CopyEditorFields(source_);
  const auto& other = static_cast<const BoundRectMultipartTransformMovement&>(source_);
  transitionCurve = other.transitionCurve;
  myTransform = other.myTransform;
  defaultTransform = other.defaultTransform;
  stateTransforms = other.stateTransforms;
  source = other.source;
}

void BoundRectMultipartTransformMovement::OnCreate() {
  if (!myTransform) {
    auto* own = dynamic_cast<engine::RectTransform*>(&GetTransform());
    if (own) myTransform = engine::Ref<engine::RectTransform>(own);
  }
  if (!source) source = engine::Ref<engine::AudioSource>(GetComponentInParent<engine::AudioSource>());
}

void BoundRectMultipartTransformMovement::OnDisable() {
  disabling_ = true;
  MultiStateBoundBehaviour::OnDisable();
  disabling_ = false;
}

void BoundRectMultipartTransformMovement::BeginStates() {
  engine::RectTransform* rect = myTransform.Get();
  if (!rect) {
    engine::Log::Error("BoundRectMultipartTransformMovement on '{}' has no UI rectangle to move.", Name());
    return;
  }
  if (defaultTransform.movementData.empty()) {
    defaultData_ = {};
    defaultData_.movementData.emplace_back(*rect);
  } else {
    defaultData_ = ExpandedRectTransformMultipleMovementData(defaultTransform, *rect);
  }
  stateData_.clear();
  stateData_.reserve(stateTransforms.size());
  for (size_t i = 0; i < stateTransforms.size(); ++i) {
    for (size_t p = 0; p < stateTransforms[i].movementData.size(); ++p)
      if (!stateTransforms[i].movementData[p].transform)
        engine::Log::Error(
            "BoundRectMultipartTransformMovement on '{}': part {} of state {} has no target rectangle; it keeps the "
            "start-up layout.",
            Name(), p, i);
    stateData_.emplace_back(stateTransforms[i], *rect);
  }
  prepared_ = true;
  MultiStateBoundBehaviour::BeginStates();
}

ExpandedRectTransformMultipleMovementData& BoundRectMultipartTransformMovement::Target(int index) {
  return index < 0 ? defaultData_ : stateData_[static_cast<size_t>(index)];
}

void BoundRectMultipartTransformMovement::ApplyLastPart(const ExpandedRectTransformMultipleMovementData& target) {
  engine::RectTransform* rect = myTransform.Get();
  if (!rect || target.movementData.empty()) return;
  RectTransformLayout::Blend(*rect, RectTransformLayout::Of(*rect), target.movementData.back().layout, 1, false);
}

void BoundRectMultipartTransformMovement::SetDefaultState() {
  ApplyLastPart(defaultData_);
  GetSceneObject().SetActive(!defaultData_.disableAfterTransition);
}

void BoundRectMultipartTransformMovement::GoToState(int index) {
  if (!IsAlive() || !prepared_) return;
  if (index < -1 || index >= static_cast<int>(stateData_.size())) {
    engine::Log::Error("BoundRectMultipartTransformMovement on '{}' has no state {} (it has {}).", Name(), index,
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
    ApplyLastPart(Target(index));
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
  const ExpandedRectTransformMultipleMovementData& target = Target(index);
  ApplyLastPart(target);
  object.SetActive(!target.disableAfterTransition);
}

bool BoundRectMultipartTransformMovement::EnterDeferredState() {
  if (!deferredState_) return false;
  const int index = *deferredState_;
  deferredState_.reset();
  if (IsAlive()) GoToState(index);
  return true;
}

engine::Routine BoundRectMultipartTransformMovement::Move(uint64_t serial, int index) {
  const size_t parts = Target(index).movementData.size();
  for (size_t p = 0; p < parts; ++p) {
    ExpandedRectTransformSingleMovementData& part = Target(index).movementData[p];
    if (part.delay > engine::Mathf::Epsilon) co_await engine::WaitForSeconds(part.delay);

    engine::RectTransform* rect = myTransform.Get();
    if (!rect) co_return;
    t_ = 0;
    const RectTransformLayout start = RectTransformLayout::Of(*rect);
    PlayRandomMovementClip(source, part.clipsPool);
    for (;;) {
      if (t_ >= 1) {
        part.onMovementEnd.Invoke();
        break;
      }
      // A part of zero or negative duration (or one that is not a number, which would never reach 1)
      // is one step.
      t_ = part.transitionTime > 0 ? t_ + engine::Time::DeltaTime() / part.transitionTime : 1;
      v_ = transitionCurve.Evaluate(t_);
      rect = myTransform.Get();
      if (!rect) co_return;
      RectTransformLayout::Blend(*rect, start, part.layout, v_, false);
      co_await engine::NextFrame();
    }
    if (!StillCurrent(serial)) co_return;
  }
  if (Target(index).disableAfterTransition) {
    selfDeactivating_ = true;
    GetSceneObject().SetActive(false);
    selfDeactivating_ = false;
    EnterDeferredState();
  }
}

}  // namespace Lumard::Binding::BindingBehaviours
