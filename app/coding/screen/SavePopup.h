#pragma once

#include "app/coding/kit/Popup.h"
#include "engine/math/Color.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

// The save popup: names the edited program and stores it. A program that calls stored programs
// cannot be saved (the alert panel says so); a failed save keeps the popup open with the name
// unchanged and the error shown, and counts nothing.
class SavePopup : public Popup {
 public:
  struct Fields {
    engine::Ref<engine::InputField> programName;
    engine::Ref<engine::RichTextLabel> placeholder;
    engine::Ref<engine::SceneObject> save;
    engine::Ref<engine::SceneObject> alert;
    engine::Color defaultColor = engine::Color::White();
    engine::Color errorColor{1, 0, 0, 1};
  };
  Fields fields;
  void CopyEditorFields(const engine::Component& source) override {
    Popup::CopyEditorFields(source);
    fields = static_cast<const SavePopup&>(source).fields;
  }

  // The scene's save popup, or null.
  static SavePopup* Instance();

  // Refused while a program plays.
  void TogglePopup() override;
  engine::Routine OpenAsync() override;
  // Clears the error look as the user types.
  void OnNameChanged(const std::string& text);
  // Stores the edited program under the typed name and closes the popup.
  void SaveProgram();

 protected:
  void WakeUp() override;
};

}  // namespace quor
