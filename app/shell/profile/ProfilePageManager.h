#pragma once

#include <string>

#include "app/foundation/binding/BindableComponentBase.h"
#include "app/shell/profile/IconsCarouselController.h"
#include "engine/scene/Ref.h"
#include "engine/ui/InputField.h"
#include "engine/values/EnumInfo.h"

namespace quor {

// The profile section's three-page wizard: a name, an icon on the ring, a closing page. The profile
// is made and signed in when the icon is confirmed; pages passed again after that edit it.
class ProfilePageManager : public Lumard::Binding::BindableComponentBase {
 public:
  enum class ProfileCreationPage { None = 0, Name = 1, Icon = 2, End = 3 };

  struct Fields {
    engine::Ref<engine::InputField> profileInputName;
    engine::Ref<IconsCarouselController> iconsCarousel;
  };
  Fields fields;
  ENGINE_COPY_FIELDS(ProfilePageManager, fields)

  ProfileCreationPage CurrentStep() const { return currentStep_; }
  // Shows a page; None closes the wizard (the section's controls open it on Name).
  void CurrentStep(ProfileCreationPage value) { SetProperty(currentStep_, value, "CurrentStep"); }
  // The same for controls that pass the page as its number; other numbers are refused with a warning.
  void SetStep(int page);

  // The next page: Name confirms the name, Icon creates the profile (or edits the one this wizard
  // made), End closes the wizard and opens the home section.
  void GoNext();
  // The previous page; going back to None empties the name field.
  void GoBack();
  // Signs the current profile out and closes the wizard.
  void GoBackChoosingProfile();
  // Signs the current profile out.
  void ResetCurrentProfile();
  // Deletes the current profile.
  void DeleteProfile();

  ENGINE_DESCRIBED(ProfilePageManager)

 private:
  void ConfirmOrEditProfile();
  void Close();

  ProfileCreationPage currentStep_ = ProfileCreationPage::None;
  // The profile this run of the wizard made, so that passing the icon page again edits it.
  std::string createdProfileId_;
};

ENGINE_ENUM_NAMES(ProfilePageManager::ProfileCreationPage, "None", "Name", "Icon", "End")

}  // namespace quor
