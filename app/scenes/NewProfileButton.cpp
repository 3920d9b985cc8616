/*
 * Ties a button to the length of a typed name and, on a press, takes the profile creator through
 * name, confirmation, icon and creation in that order. Create checks the name again, so a direct
 * call meets the same rule as the button.
 */
#include "app/scenes/NewProfileButton.h"

#include "app/foundation/profile/ProfileCreator.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/core/Log.h"
#include "engine/text/Utf16Text.h"

namespace quor {

bool NewProfileButton::IsAcceptedName(const std::string& name) {
  const std::size_t length = engine::Utf16Text::Length(name);
  return length >= 1 && length <= MaxNameLength;
}

void NewProfileButton::OnStart() {
  // The button is set once from the starting text; a missing field counts as an empty name, which
  // disables it.
  engine::InputField* field = fields.nameField.Get();
  NameChanged(field ? field->Text() : std::string());
}

void NewProfileButton::NameChanged(const std::string& name) {
  if (engine::Button* button = fields.button.Get()) button->Interactable(IsAcceptedName(name));
}

void NewProfileButton::Create() {
  engine::InputField* field = fields.nameField.Get();
  ProfileCreator* creator = ProfileCreator::Instance();
  if (!field || !IsAcceptedName(field->Text())) return;
  if (!creator) {
    engine::Log::Warning("There is no profile creator in the scene; no profile is created.");
    return;
  }
  creator->ProfileName(field->Text());
  creator->ConfirmName();
  creator->ProfileIconId(fields.iconId);
  creator->CreateProfile(true);
  field->Text("");
  if (MainPageManager* home = MainPageManager::Instance()) home->SetSection(MenuSections::Home);
}

}  // namespace quor
