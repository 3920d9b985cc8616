/*
 * Moves the rectangle to a state's single layout, scale included, with one transition time shared
 * by the states. PrepareStates fills the run-time layouts that Target then serves to Move and
 * ApplyStateAtOnce alike. Move raises its start event before the delay and its end event last, so
 * an end listener may find the object already inactive.
 */
#include "app/foundation/binding/BoundRectTransformMovement.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace Lumard::Binding::BindingBehaviours {

void BoundRectTransformMovement::OnCreate() { FindDefaults(fields.myTransform, fields.source); }

void BoundRectTransformMovement::PrepareStates(const engine::RectTransform& rect) {
  // A default without a rectangle silently takes the start-up layout, while a state without one is
  // also reported below.
  defaultData_ = fields.defaultTransform.transform ? ExpandedRectTransformMovementData(fields.defaultTransform, rect)
                                                   : ExpandedRectTransformMovementData(rect);
  stateData_.clear();
  stateData_.reserve(fields.stateTransforms.size());
  for (size_t i = 0; i < fields.stateTransforms.size(); ++i) {
    if (!fields.stateTransforms[i].transform)
      engine::Log::Error("{} on '{}': state {} has no target rectangle; it keeps the start-up layout.", ClassName(),
                         Name(), i);
    stateData_.emplace_back(fields.stateTransforms[i], rect);
  }
}

ExpandedRectTransformMovementData& BoundRectTransformMovement::Target(int index) {
  return index < 0 ? defaultData_ : stateData_[static_cast<size_t>(index)];
}

const ExpandedRectTransformMovementData& BoundRectTransformMovement::Target(int index) const {
  return index < 0 ? defaultData_ : stateData_[static_cast<size_t>(index)];
}

void BoundRectTransformMovement::ApplyStateAtOnce(int index) {
  engine::RectTransform* rect = fields.myTransform.Get();
  if (!rect) return;
  RectTransformLayout::Blend(*rect, RectTransformLayout::Of(*rect), Target(index).layout, 1, true);
}

bool BoundRectTransformMovement::StateDisables(int index) const { return Target(index).disableAfterTransition; }

engine::Routine BoundRectTransformMovement::Move(uint64_t serial, int index) {
  Target(index).onMovementStart.Invoke();
  // A start listener may have entered another state; going on would run two moves on the same
  // rectangle.
  if (!StillCurrent(serial)) co_return;
  if (Target(index).delay > engine::Mathf::Epsilon) co_await engine::WaitForSeconds(Target(index).delay);

  engine::RectTransform* rect = fields.myTransform.Get();
  if (!rect) co_return;
  BeginProgress();
  // Taken once, after the delay: each step blends from this fixed start, since blending from the
  // current layout would compound the curve.
  const RectTransformLayout start = RectTransformLayout::Of(*rect);
  PlayRandomMovementClip(fields.source, Target(index).clipsPool);
  while (Progress() < 1) {
    const float v = StepProgress(fields.transitionCurve, fields.transitionTime);
    rect = fields.myTransform.Get();
    if (!rect) co_return;
    RectTransformLayout::Blend(*rect, start, Target(index).layout, v, true);
    co_await engine::NextFrame();
  }

  // The end event is still raised after the deactivation, unless a state check flushed by it has
  // started another move.
  if (Target(index).disableAfterTransition && !DeactivateAtMoveEnd(serial)) co_return;
  // No wait may come between the deactivation and this call: the deactivation stops the routine at
  // its next wait, and the event would be lost.
  Target(index).onMovementEnd.Invoke();
}

}  // namespace Lumard::Binding::BindingBehaviours
