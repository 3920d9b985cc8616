/*
 * Replaces the base label's way of showing a value: the value's text form serves as a localization
 * key, so the number 5 is looked up as "5". The label itself is the one held by the base class.
 */
#include "app/foundation/ui/LocalizedBoundStyledText.h"

#include "app/foundation/localization/LocalizationManager.h"

namespace quor {

void LocalizedBoundStyledText::OnTargetPropertyChanged(const engine::Value& sender,
                                                       const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  engine::RichTextLabel* label = _text.Get();
  if (!label) return;  // reported at creation
  if (!e.NewValue.IsNone())
    label->Text(LocalizationManager::LocalizedOrKey(TextFormOf(e.NewValue)));
  else if (binding.emptyOnNull)
    label->Text(std::string());
}

}  // namespace quor
