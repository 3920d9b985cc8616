#include "app/games/CustomBoundStyledText.h"

namespace quor {

void CustomBoundStyledText::OnTargetPropertyChanged(const engine::Value& sender,
                                                    const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  engine::RichTextLabel* label = _text.Get();
  if (!label) return;  // reported at creation
  if (!e.NewValue.IsNone())
    label->Text(TextOf(e.NewValue));
  else if (binding.emptyOnNull)
    label->Text(std::string());
}

}  // namespace quor
