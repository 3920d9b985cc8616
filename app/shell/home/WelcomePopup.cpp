#include "app/shell/home/WelcomePopup.h"

#include "app/foundation/storage/AppFiles.h"
#include "engine/core/RuntimeContext.h"
#include "platform/prefs/IPreferenceStore.h"

namespace quor {

namespace {

// The once-per-run flag, kept with the run so that every test starts a fresh run.
struct WelcomeShownThisRun {
  bool alreadyShownThisRun = false;
};

WelcomeShownThisRun& RunFlag() { return engine::RuntimeContext::Current().Store().Get<WelcomeShownThisRun>(); }

}  // namespace

bool WelcomePopup::AlreadyShownThisRun() { return RunFlag().alreadyShownThisRun; }

bool WelcomePopup::ShouldShowOnStartup() {
  if (AlreadyShownThisRun()) return false;
  const platform::IPreferenceStore* prefs = AppFiles::FindPreferences();
  // The store answers the default, with a warning, for a key that holds another type.
  return !prefs || prefs->GetInt(PREFS_KEY, 1) > 0;
}

void WelcomePopup::ClosePopup() {
  // Only the close of a shown popup counts: a close control pressed with nothing open stores nothing.
  if (!confirmRead_ || !IsPopupOpen()) return;
  RunFlag().alreadyShownThisRun = true;
  if (platform::IPreferenceStore* prefs = AppFiles::FindPreferences()) prefs->SetInt(PREFS_KEY, dontShowAgain_ ? 0 : 1);
  BindableFixedPopupManager::ClosePopup();
}

void WelcomePopup::Describe(engine::PropertyTableBuilder<WelcomePopup>& table) {
  table.Base<BindableFixedPopupManager>();
  table.Add("ConfirmRead", &WelcomePopup::ConfirmRead);
  table.Add("DontShowAgain", &WelcomePopup::DontShowAgain);
}

}  // namespace quor
