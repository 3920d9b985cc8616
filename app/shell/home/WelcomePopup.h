#pragma once

#include "app/foundation/popups/BindableFixedPopupManager.h"

namespace quor {

// The welcome popup of the home page: shown at start until the user has ticked that they read it;
// a second tick stores the choice never to show it again.
class WelcomePopup : public BindableFixedPopupManager {
 public:
  // The preference (int) that says whether the popup shows at start; 1 when missing.
  static constexpr const char* PREFS_KEY = "ShouldShowWelcomePopup";

  bool ConfirmRead() const { return confirmRead_; }
  bool DontShowAgain() const { return dontShowAgain_; }

  // Whether the home page shows the popup at start: not confirmed yet in this run and the stored
  // preference above 0 (a missing key, or one of another type, counts as 1).
  static bool ShouldShowOnStartup();
  // Whether the popup was confirmed once in this run.
  static bool AlreadyShownThisRun();

  // The two check boxes: each press inverts its tick.
  void ToggleConfirmRead() { SetProperty(confirmRead_, !confirmRead_, "ConfirmRead"); }
  void ToggleDontShowAgain() { SetProperty(dontShowAgain_, !dontShowAgain_, "DontShowAgain"); }

  // The close control: nothing until the read tick is set; then the popup is not shown again in
  // this run, the preference is stored (0 with the second tick, else 1) and the popup closes.
  void ClosePopup() override;

  ENGINE_DESCRIBED(WelcomePopup)

 private:
  bool confirmRead_ = false;
  bool dontShowAgain_ = false;
};

}  // namespace quor
