/*
 * Fills the label's placeholders with localized lines. The authored text is captured once at
 * creation, before the first rebuild at start-up can overwrite it, and later rebuilds run when the
 * language changes.
 */
#include "app/shell/connection/BluetoothInfoText.h"

#include "app/foundation/localization/LocalizationManager.h"

namespace quor {

namespace {

// Every occurrence of `placeholder` in `text` replaced by `line`.
void ReplaceAll(std::string& text, const std::string& placeholder, const std::string& line) {
  // An empty placeholder matches at every position, so the loop below would never end.
  if (placeholder.empty()) return;
  // The search resumes behind the inserted line, so a line that contains its own placeholder is
  // not expanded again. With the 10-character "{{LINE_1}}" at index 4 and a 3-character line, the
  // next search starts at 7.
  for (size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + line.size()))
    text.replace(at, placeholder.size(), line);
}

bool Blank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

void BluetoothInfoText::OnCreate() {
  label_ = GetComponent<engine::RichTextLabel>();
  if (engine::RichTextLabel* label = label_.Get()) originalText_ = label->Text();
}

void BluetoothInfoText::OnStart() {
  UpdateLocalization();
  if (LocalizationManager* localization = LocalizationManager::Instance()) {
    localization->OnLanguageChanged().Add(this, &BluetoothInfoText::UpdateLocalization);
    subscribed_ = true;
  }
}

void BluetoothInfoText::OnDestroy() {
  if (!subscribed_) return;
  if (LocalizationManager* localization = LocalizationManager::Instance())
    localization->OnLanguageChanged().Remove(this, &BluetoothInfoText::UpdateLocalization);
}

void BluetoothInfoText::UpdateLocalization() {
  LocalizationManager* localization = LocalizationManager::Instance();
  engine::RichTextLabel* label = label_.Get();
  // Without a language the label keeps its present text.
  if (!localization || !label || Blank(localization->CurrentLanguageISOCode())) return;
  // Always from the authored text, so the placeholders survive a language change.
  std::string text = originalText_;
  // The passes share one string, so a later placeholder inside an earlier line is filled in too.
  ReplaceAll(text, fields.line1Placeholder, localization->GetLocalizedString(fields.line1Key));
  ReplaceAll(text, fields.line2Placeholder, localization->GetLocalizedString(fields.line2Key));
  ReplaceAll(text, fields.line3Placeholder, localization->GetLocalizedString(fields.line3Key));
  ReplaceAll(text, fields.line4Placeholder, localization->GetLocalizedString(fields.line4Key));
  label->Text(text);
}

}  // namespace quor
