#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"

namespace quor {

// The status screen's stand-in for the profile wizard until the home page exists: a name field and
// a button that creates a profile of that name with the first shipped icon and signs it in, as the
// wizard's last step does. Like the wizard's confirm button, the button can be pressed only for a
// name of 1 to 20 characters; the profile creator itself takes any text.
class NewProfileButton : public engine::Component {
 public:
  static constexpr std::size_t MaxNameLength = 20;

  struct Fields {
    engine::Ref<engine::InputField> nameField;
    engine::Ref<engine::Button> button;
    // The icon the new profile gets.
    std::string iconId = "0";
  };
  Fields fields;
  ENGINE_COPY_FIELDS(NewProfileButton, fields)

  // Whether a typed name may become a profile: 1 to 20 characters, counted in UTF-16 units.
  static bool IsAcceptedName(const std::string& name);
  // Listens to the name field: the button follows whether its text is an accepted name.
  void NameChanged(const std::string& name);
  // Creates and signs in a profile of the field's name (nothing for a name that is not accepted),
  // empties the field and shows the home section. Errors of the profile manager reach the caller.
  void Create();

 protected:
  void OnStart() override;
};

}  // namespace quor
