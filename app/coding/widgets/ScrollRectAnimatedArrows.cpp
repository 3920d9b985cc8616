/*
 * Compares the content's position with the visible height on every update and animates an arrow
 * when its direction opens or closes. The two flags remember the last answer, so an animation
 * starts on a change and is not restarted each frame. Both begin false, so an arrow gets no
 * animation until its direction first becomes available.
 */
#include "app/coding/widgets/ScrollRectAnimatedArrows.h"

#include <exception>

#include "engine/core/Log.h"

namespace quor {

void ScrollRectAnimatedArrows::OnStart() {
  scroll_ = GetComponent<engine::ScrollRect>();
  rect_ = GetSceneObject().GetRectTransform();
}

void ScrollRectAnimatedArrows::OnUpdate() {
  if (!scroll_ || !rect_) return;
  const engine::RectTransform* content = scroll_->Content();
  if (!content) return;
  const float tolerance = static_cast<float>(fields.tolerance);
  const float upper = content->OffsetMax().y;
  CanScrollUp(upper > tolerance);
  // What is left below is the content minus the part scrolled past and the visible part: 1000
  // high, scrolled by 250 in a view of 400, leaves 350.
  CanScrollDown(content->GetRect().height - upper - rect_->GetRect().height > tolerance);
}

void ScrollRectAnimatedArrows::CanScrollUp(bool value) {
  if (value == canScrollUp_) return;
  canScrollUp_ = value;
  Animate(fields.ArrowUp, value);
}

void ScrollRectAnimatedArrows::CanScrollDown(bool value) {
  if (value == canScrollDown_) return;
  canScrollDown_ = value;
  Animate(fields.ArrowDown, value);
}

void ScrollRectAnimatedArrows::Animate(const engine::Ref<engine::SkeletonGraphic>& arrow, bool shown) const {
  if (!arrow || !arrow->SkeletonDataAsset()) return;
  // An arrow without these animations is a scene fault; the list scrolls on regardless.
  try {
    // Setting replaces whatever plays on track 0, so a quick reversal cuts the earlier animation
    // short. The looping idle is queued behind the appearance.
    arrow->AnimationState().SetAnimation(0, shown ? fields.AnimationAppear : fields.AnimationDisappear, false);
    if (shown) arrow->AnimationState().AddAnimation(0, fields.AnimationIdle, true, 0);
  } catch (const std::exception& e) {
    engine::Log::Error("The list's arrow cannot be animated: {}", e.what());
  }
}

}  // namespace quor
