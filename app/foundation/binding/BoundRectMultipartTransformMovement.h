#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/foundation/binding/BoundRectMovementBase.h"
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
// at once, without events. Entering states is BoundRectMovementBase's.
class BoundRectMultipartTransformMovement : public BoundRectMovementBase {
 public:
  struct Fields {
    engine::AnimationCurve transitionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  // progress to blend factor
    engine::Ref<engine::RectTransform> myTransform;      // the rectangle that moves; the view's own, found at creation
    RectTransformMultipleMovementData defaultTransform;  // the default state (-1); without parts, the start-up layout
    std::vector<RectTransformMultipleMovementData> stateTransforms;  // one per trigger combination, in order
    engine::Ref<engine::AudioSource> source;  // plays the part clips; found at creation when unset
  };
  // Editor fields of the movement, beside the multi-state view's.
  Fields fields;

  BoundRectMultipartTransformMovement() : BoundRectMovementBase("BoundRectMultipartTransformMovement") {}

  // The run-time copies made at start-up.
  const ExpandedRectTransformMultipleMovementData& DefaultData() const { return defaultData_; }
  const std::vector<ExpandedRectTransformMultipleMovementData>& StateData() const { return stateData_; }

  // Copies the multi-state view's fields, then the movement's.
  void CopyEditorFields(const engine::Component& source) override {
    MultiStateBoundBehaviour::CopyEditorFields(source);
    fields = static_cast<const BoundRectMultipartTransformMovement&>(source).fields;
  }

 protected:
  void OnCreate() override;
  // Copies the default and state sequences from their rectangles (once: later changes of the
  // placeholders are not followed).
  void PrepareStates(const engine::RectTransform& rect) override;
  engine::RectTransform* MovedRect() const override { return fields.myTransform.Get(); }
  size_t StateCount() const override { return stateData_.size(); }
  // The last part's layout at once; nothing for a state without parts.
  void ApplyStateAtOnce(int index) override;
  bool StateDisables(int index) const override;
  // Each part in order (delay, clip, one blended step per frame, its end event), then the deactivation.
  engine::Routine Move(uint64_t serial, int index) override;

 private:
  ExpandedRectTransformMultipleMovementData& Target(int index);
  const ExpandedRectTransformMultipleMovementData& Target(int index) const;

  ExpandedRectTransformMultipleMovementData defaultData_;
  std::vector<ExpandedRectTransformMultipleMovementData> stateData_;
};

}  // namespace Lumard::Binding::BindingBehaviours
