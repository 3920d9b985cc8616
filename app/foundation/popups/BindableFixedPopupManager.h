#pragma once

#include <optional>

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Ref.h"

namespace quor {

// An awaitable popup whose content is fixed in the scene: it is only shown and closed. The view
// binds to IsShowing; its close control calls ClosePopup. Open means a close is pending (an
// uncompleted popupTCS) or the popup is being opened. When the manager is destroyed while open, the
// pending close completes, so the caller of ShowPopupAsync resumes instead of waiting forever.
class BindableFixedPopupManager : public Lumard::Binding::BindableComponentBase {
 public:
  bool IsShowing() const { return _isShowing; }
  void IsShowing(bool value) { SetProperty(_isShowing, value, "IsShowing"); }

  // Shows the popup and completes once it has been closed: IsShowing turns true and the panel-in
  // sound is asked for; after the close the panel-out sound is asked for and IsShowing turns false
  // before the caller resumes. Completes at once, changing nothing, while the popup is open.
  virtual engine::Task<void> ShowPopupAsync();
  // Starts ShowPopupAsync (a subclass's version included) without waiting for it; for controls.
  virtual void ShowPopup();
  // Closes the open popup; ignored while none is open or while it is still being opened.
  virtual void ClosePopup();

  // Whether the popup is open (or being opened).
  bool IsPopupOpen() const;

  ENGINE_DESCRIBED(BindableFixedPopupManager)

 protected:
  // A popup left open by destruction completes its pending close without going through ClosePopup,
  // whose overrides may refuse to close.
  void OnDestroy() override;

  // The pending close of the open popup; none before the first popup.
  std::optional<engine::TaskCompletionSource<bool>> popupTCS;

 private:
  // Waits outside this component's ownership, so that destruction resumes the caller (see
  // BindablePopupManager).
  static engine::Task<void> AwaitCloseAsync(engine::Ref<BindableFixedPopupManager> self, engine::Task<bool> closed);

  bool _isShowing = false;
  bool opening_ = false;
};

}  // namespace quor
