#pragma once

#include <optional>
#include <string>

#include "app/foundation/binding/BindableComponentBase.h"
#include "engine/async/Task.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Ref.h"

namespace quor {

// An awaitable text popup: code awaits ShowPopupAsync and the popup view's controls answer through
// SetResult. Its bindable properties drive the view; the five texts are localization keys that the
// view's bound labels localize. Only one popup per manager is open at a time.
//
// Open means an answer is pending (an uncompleted popupTCS); the popup also counts as open while it
// is being opened, so a property listener that asks for another popup during the opening is refused
// and cannot take over the pending answer. When the manager is destroyed (its object destroyed or
// its scene unloaded) while a popup is open, the pending answer completes as a cancel, so the caller
// resumes with false instead of waiting forever.
class BindablePopupManager : public Lumard::Binding::BindableComponentBase {
 public:
  bool IsShowing() const { return _isShowing; }
  void IsShowing(bool value) { SetProperty(_isShowing, value, "IsShowing"); }
  const std::string& Header() const { return _header; }
  void Header(const std::string& value) { SetProperty(_header, value, "Header"); }
  const std::string& Title() const { return _title; }
  void Title(const std::string& value) { SetProperty(_title, value, "Title"); }
  const std::string& Message() const { return _message; }
  void Message(const std::string& value) { SetProperty(_message, value, "Message"); }
  const std::string& Confirm() const { return _confirm; }
  void Confirm(const std::string& value) { SetProperty(_confirm, value, "Confirm"); }
  const std::string& Cancel() const { return _cancel; }
  void Cancel(const std::string& value) { SetProperty(_cancel, value, "Cancel"); }

  // Shows a popup with these five localization keys (empty for an element that has none) and
  // completes with true when the user confirms and false when the user cancels. While a popup of
  // this manager is open it completes with false at once and changes nothing. The texts are set in
  // the order header, title, message, confirm, cancel, then IsShowing turns true and the panel-in
  // sound is asked for; after the answer the panel-out sound is asked for and IsShowing turns false
  // before the caller resumes. The texts keep their values until the next popup.
  engine::Task<bool> ShowPopupAsync(std::string header, std::string title, std::string message, std::string confirm,
                                    std::string cancel);

  // Answers the open popup (true for confirm, false for cancel); ignored when no answer is pending,
  // when it was answered already, and while the popup is still being opened.
  virtual void SetResult(bool confirmed);

  // Whether a popup of this manager is open (or being opened).
  bool IsPopupOpen() const;

  ENGINE_DESCRIBED(BindablePopupManager)

 protected:
  // Marks the popup as being opened for as long as it lives, also when a listener throws; a
  // subclass holds one while it sets its own properties, before OpenAndAwaitAnswer.
  class OpeningScope {
   public:
    explicit OpeningScope(BindablePopupManager& popup) : flag_(popup.opening_) { flag_ = true; }
    OpeningScope(const OpeningScope&) = delete;
    OpeningScope& operator=(const OpeningScope&) = delete;
    ~OpeningScope() { flag_ = false; }

   private:
    bool& flag_;
  };

  // The shared second half of every show operation, for subclasses that set their own properties
  // first: marks the popup open, sets IsShowing, asks for the panel-in sound, makes a new popupTCS
  // and completes with its answer after the panel-out sound and IsShowing false. The caller checks
  // IsPopupOpen first.
  engine::Task<bool> OpenAndAwaitAnswer();

  // A popup left open by destruction is answered as cancelled, so its caller resumes.
  void OnDestroy() override;

  // The pending answer of the open popup; none before the first popup.
  std::optional<engine::TaskCompletionSource<bool>> popupTCS;

 private:
  // Waits for the answer outside this component's ownership: a member coroutine would be dropped
  // unresumed when the component dies, leaving its caller with a cancellation instead of false.
  static engine::Task<bool> AwaitAnswerAsync(engine::Ref<BindablePopupManager> self, engine::Task<bool> answer);

  bool _isShowing = false;
  std::string _header;
  std::string _title;
  std::string _message;
  std::string _confirm;
  std::string _cancel;
  bool opening_ = false;
};

}  // namespace quor
