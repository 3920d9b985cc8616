#include "app/foundation/animation/AnimationProcessorSkeletal.h"

#include "engine/async/Waits.h"

namespace quor {

namespace {

using Lumard::Binding::AnimationStatus;
using Lumard::Binding::AsyncAnimation;

constexpr const char* kName = "AnimationProcessorSkeletal";
constexpr int kRetryMilliseconds = 100;

bool Active(const engine::SkeletonGraphic& character) { return character.GetSceneObject().ActiveInHierarchy(); }

}  // namespace

engine::Routine AnimationProcessorSkeletal::OverriddenAnimation(AsyncAnimation* asyncAnimation,
                                                                std::shared_ptr<AnimationStatus> status) {
  (void)status;
  engine::SkeletonGraphic* character =
      asyncAnimation ? FindOnAnimated<engine::SkeletonGraphic>(*asyncAnimation, kName, "2D skeletal character")
                     : nullptr;
  return Play(engine::Ref<engine::SkeletonGraphic>(character), character ? asyncAnimation->targetStringValue : "",
              character && asyncAnimation->targetBoolValue, character && asyncAnimation->targetFloatValue < 0);
}

engine::Routine AnimationProcessorSkeletal::Play(engine::Ref<engine::SkeletonGraphic> character, std::string name,
                                                 bool loop, bool clearFirst) {
  if (!character) co_return;
  if (clearFirst) {
    character->AnimationState().ClearTracks();
    character->Skeleton().SetToSetupPose();
    character->Color({1, 1, 1, 0});
  }
  // An unknown name gives no entry (the state says why in the log); the character still shows.
  std::shared_ptr<engine::TrackEntry> entry = character->AnimationState().SetAnimation(0, name, loop);
  co_await engine::NextFrame();
  if (!character) co_return;
  character->Color(engine::Color::White());
  if (loop || !entry) co_return;
  // The entry outlives its character (it ends when the character is destroyed), so the wait ends too.
  // The wait is a named object: GCC 12 destroys a temporary of a co_await operand twice, which would
  // drop one reference too many of the entry the predicate holds (the track's own, freeing it early).
  engine::WaitUntil ended([entry] { return entry->IsComplete() || entry->IsEnded(); });
  co_await ended;
}

void AnimationProcessorSkeletal::SetAnimationState(AsyncAnimation& asyncAnimation,
                                                   const std::shared_ptr<AnimationStatus>& status, float t) {
  (void)status;
  (void)t;
  if (!asyncAnimation.targetBoolValue) return;
  engine::SkeletonGraphic* character =
      FindOnAnimated<engine::SkeletonGraphic>(asyncAnimation, kName, "2D skeletal character");
  if (!character) return;
  StartLooping(engine::Ref<engine::SkeletonGraphic>(character), asyncAnimation.targetStringValue).Forget();
}

engine::Task<void> AnimationProcessorSkeletal::StartLooping(engine::Ref<engine::SkeletonGraphic> character,
                                                            std::string name) {
  if (!Active(*character)) {
    co_await engine::Task<>::Delay(kRetryMilliseconds);
    if (!character || !Active(*character)) co_return;  // one retry, no more
  }
  character->AnimationState().SetAnimation(0, name, true);
}

}  // namespace quor
