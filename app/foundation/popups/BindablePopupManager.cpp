#include "app/foundation/popups/BindablePopupManager.h"

#include <utility>

#include "app/foundation/popups/PopupSounds.h"

namespace quor {

bool BindablePopupManager::IsPopupOpen() const { return opening_ || (popupTCS && !popupTCS->Task().IsCompleted()); }

engine::Task<bool> BindablePopupManager::ShowPopupAsync(std::string header, std::string title, std::string message,
                                                        std::string confirm, std::string cancel) {
  if (IsPopupOpen()) return engine::Task<bool>::FromResult(false);
  {
    // The texts are announced one by one; a listener that asks for a popup meanwhile is refused.
    OpeningScope opening(*this);
    Header(header);
    Title(title);
    Message(message);
    Confirm(confirm);
    Cancel(cancel);
  }
  return OpenAndAwaitAnswer();
}

engine::Task<bool> BindablePopupManager::OpenAndAwaitAnswer() {
  {
    // The source is made only after the open state was announced and the sound asked for, so an
    // answer given by a listener of IsShowing is ignored; the popup stays open for a real answer.
    OpeningScope opening(*this);
    IsShowing(true);
    PlayPopupSound(AudioSFXManager::SFXType::PanelIn);
  }
  popupTCS.emplace();
  return AwaitAnswerAsync(engine::Ref<BindablePopupManager>(this), popupTCS->Task());
}

engine::Task<bool> BindablePopupManager::AwaitAnswerAsync(engine::Ref<BindablePopupManager> self,
                                                          engine::Task<bool> answer) {
  bool confirmed = co_await answer;
  // A manager destroyed while open shows nothing any more: no closing sound, no notification.
  if (BindablePopupManager* popup = self.Get()) {
    PlayPopupSound(AudioSFXManager::SFXType::PanelOut);
    popup->IsShowing(false);
  }
  co_return confirmed;
}

void BindablePopupManager::SetResult(bool confirmed) {
  if (opening_ || !popupTCS) return;
  // A copy keeps the answer's state alive while the caller's continuation runs, since that
  // continuation may open the next popup and so replace popupTCS.
  engine::TaskCompletionSource<bool> source = *popupTCS;
  source.TrySetResult(confirmed);
}

void BindablePopupManager::OnDestroy() {
  if (!popupTCS) return;
  engine::TaskCompletionSource<bool> source = *popupTCS;
  source.TrySetResult(false);
}

void BindablePopupManager::Describe(engine::PropertyTableBuilder<BindablePopupManager>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("IsShowing", &BindablePopupManager::IsShowing);
  table.Add("Header", &BindablePopupManager::Header);
  table.Add("Title", &BindablePopupManager::Title);
  table.Add("Message", &BindablePopupManager::Message);
  table.Add("Confirm", &BindablePopupManager::Confirm);
  table.Add("Cancel", &BindablePopupManager::Cancel);
}

}  // namespace quor
