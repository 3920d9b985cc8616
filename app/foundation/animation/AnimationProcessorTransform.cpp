/*
 * Blends a transform's local values between two snapshots held in a per-run record.
 * PrepareAnimationStart checks both objects and builds the record; SetAnimationState recovers it
 * from the base pointer and writes the blended values. Everything a step needs comes from that
 * record, so the animation's own slots are not read again after preparation.
 */
#include "app/foundation/animation/AnimationProcessorTransform.h"

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace quor {

namespace {

using Lumard::Binding::AnimationStatus;
using Lumard::Binding::AsyncAnimation;

// The values of a transform that the processor moves, relative to the parent.
struct TransformMovementData {
  // Each snapshot is relative to its own object's parent: a target at local (10, 0, 0) brings the
  // animated object to (10, 0, 0) under its own parent, even if the two parents stand apart.
  engine::Vector3 localPosition;
  engine::Quaternion localRotation;
  engine::Vector3 localScale;

  explicit TransformMovementData(const engine::Transform& transform)
      : localPosition(transform.LocalPosition()),
        localRotation(transform.LocalRotation()),
        localScale(transform.LocalScale()) {}
};

struct StatusData : AnimationStatus {
  StatusData(engine::Transform& animated, const engine::Transform& target, bool ignoreScale_)
      : animatedTransform(animated), startData(animated), endData(target), ignoreScale(ignoreScale_) {}
  engine::Ref<engine::Transform> animatedTransform;
  TransformMovementData startData;
  TransformMovementData endData;
  // Copied at preparation, so switching targetBoolValue during a run has no effect until the next
  // one.
  bool ignoreScale;
};

constexpr const char* kName = "AnimationProcessorTransform";

}  // namespace

std::shared_ptr<AnimationStatus> AnimationProcessorTransform::PrepareAnimationStart(AsyncAnimation& asyncAnimation) {
  engine::SceneObject* animated = asyncAnimation.toAnimate.Get();
  if (!animated) {
    ReportConfiguration(asyncAnimation, kName, "is no object to animate");
    // Without a record the later steps change nothing, though the run keeps its timing and events.
    return nullptr;
  }
  engine::SceneObject* target = asyncAnimation.targetObjectValue.Get();
  if (!target) {
    ReportConfiguration(asyncAnimation, kName, "has no target object");
    return nullptr;
  }
  return std::make_shared<StatusData>(animated->GetTransform(), target->GetTransform(), asyncAnimation.targetBoolValue);
}

void AnimationProcessorTransform::SetAnimationState(AsyncAnimation&, const std::shared_ptr<AnimationStatus>& status,
                                                    float t) {
  auto* data = dynamic_cast<StatusData*>(status.get());
  engine::Transform* transform = data ? data->animatedTransform.Get() : nullptr;
  // Covers a null record, a record of another type and an animated object destroyed during the
  // run.
  if (!transform) return;
  const TransformMovementData& a = data->startData;
  const TransformMovementData& b = data->endData;
  transform->LocalPosition(engine::Vector3::Lerp(a.localPosition, b.localPosition, t));
  transform->LocalRotation(engine::Quaternion::Lerp(a.localRotation, b.localRotation, t));
  // Skipping the write, rather than writing the start scale back, leaves the scale free for other
  // code to change meanwhile.
  if (!data->ignoreScale) transform->LocalScale(engine::Vector3::Lerp(a.localScale, b.localScale, t));
}

}  // namespace quor
