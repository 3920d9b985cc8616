#include "app/foundation/binding/BoundRectMultipartTransformMovement.h"

#include "engine/async/Waits.h"
#include "engine/core/Log.h"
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

void BoundRectMultipartTransformMovement::OnCreate() { FindDefaults(myTransform, source); }

void BoundRectMultipartTransformMovement::PrepareStates(const engine::RectTransform& rect) {
  if (defaultTransform.movementData.empty()) {
    defaultData_ = {};
    defaultData_.movementData.emplace_back(rect);
  } else {
    defaultData_ = ExpandedRectTransformMultipleMovementData(defaultTransform, rect);
  }
  stateData_.clear();
  stateData_.reserve(stateTransforms.size());
  for (size_t i = 0; i < stateTransforms.size(); ++i) {
    for (size_t p = 0; p < stateTransforms[i].movementData.size(); ++p)
      if (!stateTransforms[i].movementData[p].transform)
        engine::Log::Error(
            "{} on '{}': part {} of state {} has no target rectangle; it keeps the "
            "start-up layout.",
            ClassName(), Name(), p, i);
    stateData_.emplace_back(stateTransforms[i], rect);
  }
}

ExpandedRectTransformMultipleMovementData& BoundRectMultipartTransformMovement::Target(int index) {
  return index < 0 ? defaultData_ : stateData_[static_cast<size_t>(index)];
}

const ExpandedRectTransformMultipleMovementData& BoundRectMultipartTransformMovement::Target(int index) const {
  return index < 0 ? defaultData_ : stateData_[static_cast<size_t>(index)];
}

void BoundRectMultipartTransformMovement::ApplyStateAtOnce(int index) {
  engine::RectTransform* rect = myTransform.Get();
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

    engine::RectTransform* rect = myTransform.Get();
    if (!rect) co_return;
    BeginProgress();
    const RectTransformLayout start = RectTransformLayout::Of(*rect);
    PlayRandomMovementClip(source, part.clipsPool);
    for (;;) {
      if (Progress() >= 1) {
        part.onMovementEnd.Invoke();
        break;
      }
      const float v = StepProgress(transitionCurve, part.transitionTime);
      rect = myTransform.Get();
      if (!rect) co_return;
      RectTransformLayout::Blend(*rect, start, part.layout, v, false);
      co_await engine::NextFrame();
    }
    if (!StillCurrent(serial)) co_return;
  }
  if (Target(index).disableAfterTransition) DeactivateAtMoveEnd(serial);
}

}  // namespace Lumard::Binding::BindingBehaviours
