#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "app/foundation/binding/BoundRectMovementBase.h"
#include "app/foundation/binding/RectTransformMovementData.h"
#include "engine/async/Routine.h"
#include "engine/audio/AudioSource.h"
#include "engine/curves/AnimationCurve.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Lumard::Binding::BindingBehaviours {

// A multi-state view that moves its own UI rectangle to one target layout per state: a panel that
// slides in while a flag holds, a button that grows while selected. Each move blends pivot, anchors,
// anchored position, size difference and scale from where the rectangle stands to the state's
// layout over `transitionTime`, shaped by `transitionCurve`; a state may deactivate the view's object
// once it is reached, and the next state change activates it again before moving.
//
// A new state stops a move in progress where it stands (without its end event or deactivation) and
// starts from the current layout. When the view's object is not active in the hierarchy after
// activating itself (an inactive parent), the state's layout is applied at once, without events.
// Entering states is BoundRectMovementBase's.
class BoundRectTransformMovement : public BoundRectMovementBase {
 public:
  struct Fields {
    engine::AnimationCurve transitionCurve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);  // progress to blend factor
    float transitionTime = 1;                        // seconds of every move; zero (or less) makes a move one step
    engine::Ref<engine::RectTransform> myTransform;  // the rectangle that moves; the view's own, found at creation
    RectTransformMovementData defaultTransform;      // the default state (-1); without a rectangle, the start-up layout
    std::vector<RectTransformMovementData> stateTransforms;  // one per trigger combination, in order
    engine::Ref<engine::AudioSource> source;                 // plays the movement clips; found at creation when unset
  };
  // Editor fields of the movement, beside the multi-state view's.
  Fields fields;

  BoundRectTransformMovement() : BoundRectMovementBase("BoundRectTransformMovement") {}

  // The run-time copies made at start-up.
  const ExpandedRectTransformMovementData& DefaultData() const { return defaultData_; }
  const std::vector<ExpandedRectTransformMovementData>& StateData() const { return stateData_; }

  // Copies the multi-state view's fields, then the movement's.
  void CopyEditorFields(const engine::Component& source) override {
    MultiStateBoundBehaviour::CopyEditorFields(source);
    fields = static_cast<const BoundRectTransformMovement&>(source).fields;
  }

 protected:
  void OnCreate() override;
  // Copies the default and state layouts from their rectangles (once: later changes of the
  // placeholders are not followed).
  void PrepareStates(const engine::RectTransform& rect) override;
  engine::RectTransform* MovedRect() const override { return fields.myTransform.Get(); }
  size_t StateCount() const override { return stateData_.size(); }
  void ApplyStateAtOnce(int index) override;
  bool StateDisables(int index) const override;
  // Start event, delay, clip, one blended step per frame, then the deactivation and the end event.
  engine::Routine Move(uint64_t serial, int index) override;

 private:
  ExpandedRectTransformMovementData& Target(int index);
  const ExpandedRectTransformMovementData& Target(int index) const;

  ExpandedRectTransformMovementData defaultData_;
  std::vector<ExpandedRectTransformMovementData> stateData_;
};

}  // namespace Lumard::Binding::BindingBehaviours
