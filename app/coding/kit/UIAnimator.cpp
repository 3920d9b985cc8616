#include "app/coding/kit/UIAnimator.h"

#include <utility>

#include "app/coding/kit/AnimationUtils.h"
#include "engine/async/Waits.h"

namespace quor {

void UIAnimator::OnCreate() {
  rect_ = GetSceneObject().GetRectTransform();
  group_ = GetComponent<engine::CanvasGroup>();
}

engine::Routine UIAnimator::AnimateIn(bool applyDelay, bool immediate) {
  return AnimateTo(fields.transformIn, fields.alphaIn, applyDelay, immediate);
}

engine::Routine UIAnimator::AnimateOut(bool applyDelay, bool immediate) {
  return AnimateTo(fields.transformOut, fields.alphaOut, applyDelay, immediate);
}

engine::Routine UIAnimator::AnimateTo(engine::Ref<engine::RectTransform> target, float alpha, bool applyDelay,
                                      bool immediate) {
  if (isBusy_) co_return;
  // A zone without its rectangle, group or target has nothing to move; it stays where it is.
  if (!rect_ || !group_ || !target) co_return;
  isBusy_ = true;
  if (immediate) {
    AnimationUtils::MoveAndFadeToTargetImmediate(*rect_, *target, *group_, alpha);
    isBusy_ = false;
    co_return;
  }
  // The zone takes no taps while it moves, in either direction.
  group_->BlocksRaycasts(false);
  group_->Interactable(false);
  if (applyDelay) co_await engine::WaitForSeconds(fields.delay);
  engine::Routine move =
      AnimationUtils::MoveAndFadeToTargetAsync(rect_, target, group_, alpha, fields.duration, fields.curve);
  co_await std::move(move);
  if (group_) {
    group_->BlocksRaycasts(true);
    group_->Interactable(true);
  }
  isBusy_ = false;
}

}  // namespace quor
