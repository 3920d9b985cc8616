/*
 * Plays a state as a chain of moves, each from where the rectangle then stands to the part's
 * stored layout. PrepareStates must run first: it makes the run-time copies that Target looks up
 * for both the animated path (Move) and the immediate one (ApplyStateAtOnce). The base class
 * starts, numbers and stops the moves.
 */
#include "app/foundation/binding/BoundRectMultipartTransformMovement.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"

namespace Lumard::Binding::BindingBehaviours {

void BoundRectMultipartTransformMovement::OnCreate() { FindDefaults(fields.myTransform, fields.source); }

void BoundRectMultipartTransformMovement::PrepareStates(const engine::RectTransform& rect) {
  // A default state without parts gets one made from the start-up layout, so state -1 has a layout
  // to return to; other states may stay empty.
  if (fields.defaultTransform.movementData.empty()) {
    defaultData_ = {};
    defaultData_.movementData.emplace_back(rect);
  } else {
    defaultData_ = ExpandedRectTransformMultipleMovementData(fields.defaultTransform, rect);
  }
  stateData_.clear();
  stateData_.reserve(fields.stateTransforms.size());
  for (size_t i = 0; i < fields.stateTransforms.size(); ++i) {
    for (size_t p = 0; p < fields.stateTransforms[i].movementData.size(); ++p)
      if (!fields.stateTransforms[i].movementData[p].transform)
        engine::Log::Error(
            "{} on '{}': part {} of state {} has no target rectangle; it keeps the "
            "start-up layout.",
            ClassName(), Name(), p, i);
    stateData_.emplace_back(fields.stateTransforms[i], rect);
  }
}

// The index is not checked here; GoToState lets through only -1 up to StateCount() - 1.
ExpandedRectTransformMultipleMovementData& BoundRectMultipartTransformMovement::Target(int index) {
  return index < 0 ? defaultData_ : stateData_[static_cast<size_t>(index)];
}

const ExpandedRectTransformMultipleMovementData& BoundRectMultipartTransformMovement::Target(int index) const {
  return index < 0 ? defaultData_ : stateData_[static_cast<size_t>(index)];
}

void BoundRectMultipartTransformMovement::ApplyStateAtOnce(int index) {
  engine::RectTransform* rect = fields.myTransform.Get();
  const ExpandedRectTransformMultipleMovementData& target = Target(index);
  if (!rect || target.movementData.empty()) return;
  RectTransformLayout::Blend(*rect, RectTransformLayout::Of(*rect), target.movementData.back().layout, 1, false);
}

bool BoundRectMultipartTransformMovement::StateDisables(int index) const {
  return Target(index).disableAfterTransition;
}

engine::Routine BoundRectMultipartTransformMovement::Move(uint64_t serial, int index) {
  const size_t parts = Target(index).movementData.size();
  for (size_t p = 0; p < parts; ++p) {
    ExpandedRectTransformSingleMovementData& part = Target(index).movementData[p];
    if (part.delay > engine::Mathf::Epsilon) co_await engine::WaitForSeconds(part.delay);

    engine::RectTransform* rect = fields.myTransform.Get();
    if (!rect) co_return;
    BeginProgress();
    const RectTransformLayout start = RectTransformLayout::Of(*rect);
    PlayRandomMovementClip(fields.source, part.clipsPool);
    // Progress is tested before each step, so the end event comes one frame after the last step:
    // with a transition time of 0.5 and frames of 0.2 seconds, progress runs 0.4, 0.8, 1.2 and the
    // event follows on the fourth frame.
    for (;;) {
      if (Progress() >= 1) {
        part.onMovementEnd.Invoke();
        break;
      }
      const float v = StepProgress(fields.transitionCurve, part.transitionTime);
      rect = fields.myTransform.Get();
      if (!rect) co_return;
      RectTransformLayout::Blend(*rect, start, part.layout, v, false);
      co_await engine::NextFrame();
    }
    // An end listener may have entered another state, whose move must not mix with this one's
    // remaining parts.
    if (!StillCurrent(serial)) co_return;
  }
  if (Target(index).disableAfterTransition) DeactivateAtMoveEnd(serial);
}

}  // namespace Lumard::Binding::BindingBehaviours
