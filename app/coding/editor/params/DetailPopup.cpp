/*
 * Runs the life of a parameter popup: Initialize places it closed, and toggles then move it
 * between the closed and open targets while fading it. Input is on only between the end of an
 * opening and the start of a closing. The toggle calls the virtual open and close routines, so a
 * subclass can prepare its content before the panel moves.
 */
#include "app/coding/editor/params/DetailPopup.h"

#include <algorithm>
#include <utility>

#include "app/coding/kit/AnimationUtils.h"

namespace quor {

void DetailPopup::Initialize(std::shared_ptr<BlockData> data, engine::Ref<engine::RectTransform> openTransform,
                             engine::Ref<engine::RectTransform> closeTransform) {
  openTransform_ = std::move(openTransform);
  closeTransform_ = std::move(closeTransform);
  group_ = GetComponent<engine::CanvasGroup>();
  TakeInput(false);
  // Without a rect, a closed target or a canvas group, the panel stays where the template put it.
  auto* rect = GetRectTransform();
  if (rect && closeTransform_ && group_)
    AnimationUtils::MoveAndFadeToTargetImmediate(*rect, *closeTransform_, *group_, 0);
  data_ = std::move(data);
}

void DetailPopup::TakeInput(bool on) {
  if (!group_) return;
  group_->Interactable(on);
  group_->BlocksRaycasts(on);
}

int DetailPopup::Step(int index, int count, size_t size) {
  // An empty list would give std::clamp an upper bound of -1, below the lower one, which is
  // undefined.
  if (size == 0) return index;
  // Stops at the ends without wrapping: with 5 entries, index 4 plus 1 stays 4 and index 0 minus 1
  // stays 0.
  return std::clamp(index + count, 0, static_cast<int>(size) - 1);
}

engine::Routine DetailPopup::TogglePopupAsync() {
  if (isAnimating_) co_return;
  isAnimating_ = true;
  if (isOpen_) {
    co_await ClosePopupAsync();
  } else {
    co_await OpenPopupAsync();
  }
  isAnimating_ = false;
  // Flipped after the wait, so IsOpen reports the old state throughout the animation.
  isOpen_ = !isOpen_;
}

engine::Routine DetailPopup::OpenPopupAsync() {
  // The tween's arguments are made before the wait: temporaries inside a co_await expression are
  // not safe with every compiler this code builds with.
  engine::Routine move =
      AnimationUtils::MoveAndFadeToTargetAsync(engine::Ref<engine::RectTransform>(GetRectTransform()), openTransform_,
                                               group_, 1, popupFields.duration, popupFields.curve);
  co_await std::move(move);
  isAnimating_ = false;
  TakeInput(true);
}

engine::Routine DetailPopup::ClosePopupAsync() {
  // Input goes off before the move, so that taps on the departing panel do not edit the record.
  TakeInput(false);
  engine::Routine move =
      AnimationUtils::MoveAndFadeToTargetAsync(engine::Ref<engine::RectTransform>(GetRectTransform()), closeTransform_,
                                               group_, 0, popupFields.duration, popupFields.curve);
  co_await std::move(move);
  isAnimating_ = false;
}

}  // namespace quor
