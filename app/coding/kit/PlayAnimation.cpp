/*
 * Plays a character's entrance, idle loop and exit on track 0 of a skeleton animation. OnCreate
 * caches the graphic and hides the object until Appear shows it. Without a graphic or its data
 * asset no animation is played, and a standard exception from the animation calls is logged rather
 * than passed on.
 */
#include "app/coding/kit/PlayAnimation.h"

#include <exception>

#include "engine/core/Log.h"

namespace quor {

void PlayAnimation::OnCreate() {
  graphic_ = GetComponent<engine::SkeletonGraphic>();
  GetSceneObject().SetActive(false);
}

void PlayAnimation::Appear() {
  GetSceneObject().SetActive(true);
  if (!graphic_ || !graphic_->SkeletonDataAsset()) return;
  // A character without these animations is a scene fault; the program plays on regardless.
  try {
    graphic_->AnimationState().SetAnimation(0, "appear", false);
    // Queued behind "appear" on the same track, so the loop follows the entrance instead of
    // replacing it.
    graphic_->AnimationState().AddAnimation(0, "idle", true, 0);
  } catch (const std::exception& e) {
    engine::Log::Error("The play character cannot appear: {}", e.what());
  }
}

void PlayAnimation::Disappear() {
  if (!graphic_ || !graphic_->SkeletonDataAsset()) return;
  try {
    graphic_->AnimationState().SetAnimation(0, "disappear_add", false);
  } catch (const std::exception& e) {
    engine::Log::Error("The play character cannot leave: {}", e.what());
  }
}

}  // namespace quor
