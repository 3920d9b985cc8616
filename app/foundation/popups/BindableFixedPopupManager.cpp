#include "app/foundation/popups/BindableFixedPopupManager.h"

#include "app/foundation/popups/PopupSounds.h"

namespace quor {

bool BindableFixedPopupManager::IsPopupOpen() const {
  return opening_ || (popupTCS && !popupTCS->Task().IsCompleted());
}

engine::Task<void> BindableFixedPopupManager::ShowPopupAsync() {
  if (IsPopupOpen()) return engine::Task<>::CompletedTask();
  {
    // A listener of IsShowing that shows or closes the popup meanwhile is ignored; the flag is
    // cleared on the way out even when a listener throws.
    struct Opening {
      bool& flag;
      ~Opening() { flag = false; }
    } opening{opening_};
    opening_ = true;
    IsShowing(true);
    PlayPopupSound(AudioSFXManager::SFXType::PanelIn);
  }
  popupTCS.emplace();
  return AwaitCloseAsync(engine::Ref<BindableFixedPopupManager>(this), popupTCS->Task());
}

engine::Task<void> BindableFixedPopupManager::AwaitCloseAsync(engine::Ref<BindableFixedPopupManager> self,
                                                              engine::Task<bool> closed) {
  co_await closed;
  if (BindableFixedPopupManager* popup = self.Get()) {
    PlayPopupSound(AudioSFXManager::SFXType::PanelOut);
    popup->IsShowing(false);
  }
}

void BindableFixedPopupManager::ShowPopup() { ShowPopupAsync().Forget(); }

void BindableFixedPopupManager::ClosePopup() {
  if (opening_ || !popupTCS) return;
  // A copy keeps the state alive while the caller's continuation runs (it may show the popup again).
  engine::TaskCompletionSource<bool> source = *popupTCS;
  source.TrySetResult(true);
}

void BindableFixedPopupManager::OnDestroy() {
  if (!popupTCS) return;
  engine::TaskCompletionSource<bool> source = *popupTCS;
  source.TrySetResult(false);
}

void BindableFixedPopupManager::Describe(engine::PropertyTableBuilder<BindableFixedPopupManager>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("IsShowing", &BindableFixedPopupManager::IsShowing);
}

}  // namespace quor
