/*
 * Writes the sum of the bound whole number and the configured offset to the label on each accepted
 * change; the editor-field copy carries the offset over to a copied view.
 */
#include "app/foundation/ui/BoundIntWithOffset.h"

#include <string>

#include "engine/ui/RichTextLabel.h"

namespace quor {

void BoundIntWithOffset::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundIntWithOffset&>(source).fields;
}

void BoundIntWithOffset::OnTargetPropertyChanged(const engine::Value& sender,
                                                 const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  if (e.NewValue.Kind() != engine::ValueKind::Int32) return;
  engine::RichTextLabel* label = GetComponent<engine::RichTextLabel>();
  if (!label) return;
  // Widening happens before the addition: 2147483647 with offset 1 shows "2147483648", not a
  // negative number.
  label->Text(std::to_string(std::int64_t{e.NewValue.As<std::int32_t>()} + fields.offset));
}

}  // namespace quor
