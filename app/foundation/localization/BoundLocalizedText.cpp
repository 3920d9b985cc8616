/*
 * Each value the binding delivers is handled on its own: the label found at creation gets the
 * manager's text for a string key, or the raw key when there is no manager.
 */
#include "app/foundation/localization/BoundLocalizedText.h"

#include "app/foundation/localization/LocalizationManager.h"
#include "engine/core/Log.h"

namespace quor {

void BoundLocalizedText::OnCreate() {
  text_ = GetComponent<engine::RichTextLabel>();
  if (!text_) engine::Log::Warning("{} has no rich-text label to show the text of its bound key.", Name());
}

void BoundLocalizedText::OnTargetPropertyChanged(const engine::Value&,
                                                 const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  engine::RichTextLabel* label = text_.Get();
  // No log here, since OnCreate has already warned about the missing label; the value is simply
  // dropped.
  if (!label) return;
  if (auto key = e.NewValue.TryAs<std::string>()) {
    // An empty key is a text the view leaves out (a popup without a message), not a missing one.
    if (key->empty()) {
      // Going on would look up "" and, with no such entry, log a key that was not found.
      label->Text("");
      return;
    }
    if (LocalizationManager* manager = LocalizationManager::Instance()) {
      label->Text(manager->GetLocalizedString(*key));
    } else {
      engine::Log::Warning("{} shows its key {} untranslated: there is no LocalizationManager.", Name(), *key);
      label->Text(*key);
    }
  } else if (binding.emptyOnNull) {
    label->Text("");
  }
}

}  // namespace quor
