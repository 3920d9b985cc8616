#pragma once

#include <string>

#include "app/foundation/binding/SingleBoundBehaviour.h"
#include "engine/events/EditorEvent.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"

namespace quor {

// Keeps the input field on its own object in line with a bound text, both ways without echoes: a
// bound text becomes the field's text (only when it differs), and an edit of the field raises
// OnValueChanged with the new text, unless it is the text the binding delivered last. Values that
// are not texts are ignored.
class BoundInputField : public Lumard::Binding::BindingBehaviours::SingleBoundBehaviour {
 public:
  struct Fields {
    // Raised with the field's text after the user changed it.
    engine::EditorEvent<const std::string&> OnValueChanged;
  };
  Fields fields;

  engine::InputField* InputField() const { return _inputField.Get(); }
  // The text the binding delivered last (empty before the first).
  const std::string& LastValue() const { return lastValue; }

  void CopyEditorFields(const engine::Component& source) override;

 protected:
  // Takes the input field of this object and follows its changes; a view without one is reported.
  void OnCreate() override;
  // Stops following the field, which may outlive this view.
  void OnDestroy() override;
  void OnTargetPropertyChanged(const engine::Value& sender,
                               const Lumard::Binding::PropertyChangedExtendedEventArgs& e) override;

 private:
  void FieldChanged(const std::string& text);

  engine::Ref<engine::InputField> _inputField;
  std::string lastValue;  // NOLINT(readability-identifier-naming): the system's own name
  // Set while the binding writes the field: the field's own change report is no user edit, even
  // when the field's content rules make its text differ from the delivered one.
  bool settingFromBinding_ = false;
};

}  // namespace quor
