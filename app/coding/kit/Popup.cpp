/*
 * Runs a popup's opening and closing as routines. TogglePopup claims isAnimating_ and starts a
 * routine that awaits the open or close and flips isOpen_ last. Until then isOpen_ holds the old
 * state, which FadeBackgroundAsync uses to choose its direction. The background fade runs beside
 * the panel's movement with the same duration and curve.
 */
#include "app/coding/kit/Popup.h"

#include <utility>

#include "app/coding/kit/AnimationUtils.h"
#include "app/foundation/audio/AudioSFXManager.h"

namespace quor {

namespace {
void Inert(engine::CanvasGroup& group, bool inert) {
  group.BlocksRaycasts(!inert);
  group.Interactable(!inert);
}
void Sound(AudioSFXManager::SFXType type) {
  if (auto* sounds = AudioSFXManager::Instance()) sounds->PlayClip(type);
}
}  // namespace

void Popup::WakeUp() {
  audioSource_ = GetComponent<engine::AudioSource>();
  if (popupFields.popup) {
    transform_ = popupFields.popup->GetRectTransform();
    group_ = popupFields.popup->GetComponent<engine::CanvasGroup>();
  }
  if (group_) Inert(*group_, true);
  if (popupFields.background) {
    popupFields.background->Alpha(0);
    Inert(*popupFields.background, true);
  }
  if (transform_ && popupFields.closeTransform && group_)
    AnimationUtils::MoveAndFadeToTargetImmediate(*transform_, *popupFields.closeTransform, *group_, 0);
}

void Popup::TogglePopup() {
  if (isAnimating_) return;
  // Set before the routine starts, so a second toggle arriving straight after this one is already
  // dropped.
  isAnimating_ = true;
  StartRoutine(TogglePopupAsync());
}

engine::Routine Popup::TogglePopupAsync() {
  if (isOpen_) {
    co_await CloseAsync();
  } else {
    co_await OpenAsync();
  }
  isAnimating_ = false;
  isOpen_ = !isOpen_;
}

engine::Routine Popup::OpenAsync() {
  // Started without being awaited, so that the background fades while the panel moves, not before
  // it.
  StartRoutine(FadeBackgroundAsync());
  Sound(AudioSFXManager::SFXType::PanelIn);
  // Made before the wait: no temporary inside a co_await expression.
  engine::Routine move = AnimationUtils::MoveAndFadeToTargetAsync(transform_, popupFields.openTransform, group_, 1,
                                                                  popupFields.duration, popupFields.curve);
  co_await std::move(move);
  // The panel takes input only once it has arrived; CloseAsync withdraws input before the panel
  // starts to leave.
  if (group_) Inert(*group_, false);
}

engine::Routine Popup::CloseAsync() {
  if (group_) Inert(*group_, true);
  StartRoutine(FadeBackgroundAsync());
  Sound(AudioSFXManager::SFXType::PanelOut);
  // In a close made through TogglePopup, listeners still see IsOpen and IsAnimating as true here,
  // and a toggle they request is dropped.
  OnPopupClosed.Raise();
  engine::Routine move = AnimationUtils::MoveAndFadeToTargetAsync(transform_, popupFields.closeTransform, group_, 0,
                                                                  popupFields.duration, popupFields.curve);
  co_await std::move(move);
}

engine::Routine Popup::FadeBackgroundAsync() {
  engine::Ref<engine::CanvasGroup> background = popupFields.background;
  if (!background) co_return;
  bool opening = !isOpen_;
  // The background blocks hits from the first moment of opening and lets them through from the
  // first moment of closing, whatever its opacity.
  Inert(*background, !opening);
  engine::Routine fade =
      AnimationUtils::FadeToTargetAsync(background, opening ? 1.0f : 0.0f, popupFields.duration, popupFields.curve);
  co_await std::move(fade);
}

}  // namespace quor
