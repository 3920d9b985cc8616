/*
 * Carries text between a binding and an input field in both directions. The last delivered text
 * and a flag set during the binding's own write are shared by both paths and keep a delivered text
 * from coming back as an edit.
 */
#include "app/foundation/ui/BoundInputField.h"

namespace quor {

void BoundInputField::CopyEditorFields(const engine::Component& source) {
  SingleBoundBehaviour::CopyEditorFields(source);
  fields = static_cast<const BoundInputField&>(source).fields;
}

void BoundInputField::OnCreate() {
  SingleBoundBehaviour::OnCreate();
  _inputField = FindOnOwnObject<engine::InputField>("BoundInputField", "input field");
  if (!_inputField) return;
  _inputField->onValueChanged.AddListener(this, &BoundInputField::FieldChanged);
}

void BoundInputField::OnDestroy() {
  // The field may be gone already. The delegate names the same object and method as the one added
  // at creation, so that it matches.
  if (engine::InputField* field = _inputField.Get())
    field->onValueChanged.RemoveListener(
        engine::Delegate<const std::string&>::Bind(this, &BoundInputField::FieldChanged));
  SingleBoundBehaviour::OnDestroy();
}

void BoundInputField::OnTargetPropertyChanged(const engine::Value& sender,
                                              const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
  (void)sender;
  if (e.NewValue.Kind() != engine::ValueKind::Text) return;
  // Stored before the field is written, and kept even when there is no field.
  lastValue = e.NewValue.As<std::string>();
  engine::InputField* field = _inputField.Get();
  if (!field || field->Text() == lastValue) return;
  // The field's listeners are called under the event's own guard, so nothing throws past the reset.
  settingFromBinding_ = true;
  field->Text(lastValue);
  settingFromBinding_ = false;
}

void BoundInputField::FieldChanged(const std::string& text) {
  // User edits leave lastValue alone: after a bound "abc", typing "abcd" raises the event, and
  // lastValue stays "abc".
  if (settingFromBinding_ || text == lastValue) return;
  fields.OnValueChanged.Invoke(text);
}

}  // namespace quor
