/*
 * Runs the profile wizard: name, icon, closing page, then home. GoNext saves what the present page
 * holds before it moves on, and GoBack steps back without undoing a save. The id of the profile
 * made on the icon page is remembered until the wizard is left, so that passing that page again
 * edits this profile. Signing out and deleting are passed on to ProfileManager.
 */
#include "app/shell/profile/ProfilePageManager.h"

#include <exception>

#include "app/foundation/profile/ProfileCreator.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/core/Log.h"

namespace quor {

namespace {

using Page = ProfilePageManager::ProfileCreationPage;

// Plain arithmetic on the page's number with no range check: GoNext excludes None and End before
// stepping forward, GoBack excludes None before stepping back.
Page Next(Page page) { return static_cast<Page>(static_cast<int>(page) + 1); }
Page Previous(Page page) { return static_cast<Page>(static_cast<int>(page) - 1); }

}  // namespace

// Goes straight to a page; the saving done by GoNext is not run here.
void ProfilePageManager::SetStep(int page) {
  if (page < 0 || page > static_cast<int>(Page::End)) {
    engine::Log::Warning("ProfilePageManager: there is no wizard page {}.", page);
    return;
  }
  CurrentStep(static_cast<Page>(page));
}

void ProfilePageManager::GoNext() {
  if (currentStep_ == Page::None) return;
  try {
    if (currentStep_ == Page::Name) {
      if (ProfileCreator* creator = ProfileCreator::Instance()) creator->ConfirmName();
    } else if (currentStep_ == Page::Icon) {
      ConfirmOrEditProfile();
    }
  } catch (const std::exception& e) {
    // The page stays, so the user can try again; nothing was half made.
    engine::Log::Error("The profile cannot be saved: {}", e.what());
    return;
  }
  // One either-or on the page as it is now: the closing page closes, any other moves on.
  if (currentStep_ != Page::End) {
    CurrentStep(Next(currentStep_));
  } else {
    Close();
  }
}

void ProfilePageManager::ConfirmOrEditProfile() {
  IconsCarouselController* carousel = fields.iconsCarousel.Get();
  ProfileManager* profiles = ProfileManager::Instance();
  ProfileCreator* creator = ProfileCreator::Instance();
  if (!carousel || !creator) {
    engine::Log::Error("ProfilePageManager: no icon picker or profile creator in the scene.");
    return;
  }
  // The remembered id alone is not enough: if another profile is signed in by now, the ids differ
  // and a new profile is made instead of the wrong one being edited. The null tests come first
  // because the last comparison dereferences both pointers.
  const bool editing = !createdProfileId_.empty() && profiles && profiles->SignedIn() && profiles->CurrentProfile() &&
                       profiles->CurrentProfile()->Id() == createdProfileId_;
  if (editing) {
    // Back from the closing page: the profile made a moment ago takes the name and icon again
    // instead of a second profile being made.
    creator->ProfileName(creator->ConfirmedProfileName());
    creator->ModifyProfileName();
    carousel->ChangeIcon();
    return;
  }
  carousel->ConfirmIcon(true);
  // ConfirmIcon(true) signs the new profile in, so the current profile is the one just made. Its
  // id is what a second pass compares against.
  if (profiles && profiles->CurrentProfile()) createdProfileId_ = profiles->CurrentProfile()->Id();
}

void ProfilePageManager::Close() {
  CurrentStep(Page::None);
  // Without this, a later pass through the wizard with the same profile still signed in would edit
  // it instead of making a new one.
  createdProfileId_.clear();
  if (engine::InputField* field = fields.profileInputName.Get()) field->Text("");
  if (MainPageManager* home = MainPageManager::Instance()) home->SetSection(MenuSections::Home);
}

void ProfilePageManager::GoBack() {
  if (currentStep_ == Page::None) return;
  CurrentStep(Previous(currentStep_));
  // Tests the page after the step. Going back within the wizard keeps the id and the typed name;
  // stepping out of it drops both.
  if (currentStep_ == Page::None) {
    createdProfileId_.clear();
    if (engine::InputField* field = fields.profileInputName.Get()) field->Text("");
  }
}

// Leaves the wizard after resetting the current profile, without changing the home page's section.
void ProfilePageManager::GoBackChoosingProfile() {
  if (ProfileManager* profiles = ProfileManager::Instance()) profiles->ResetCurrentProfile();
  createdProfileId_.clear();
  CurrentStep(Page::None);
}

void ProfilePageManager::ResetCurrentProfile() {
  if (ProfileManager* profiles = ProfileManager::Instance()) profiles->ResetCurrentProfile();
}

void ProfilePageManager::DeleteProfile() {
  ProfileManager* profiles = ProfileManager::Instance();
  if (!profiles) return;
  // A failed deletion ends as a warning and does not reach the control that asked for it.
  try {
    profiles->DeleteProfile();
  } catch (const std::exception& e) {
    engine::Log::Warning("No profile was deleted: {}", e.what());
  }
}

void ProfilePageManager::Describe(engine::PropertyTableBuilder<ProfilePageManager>& table) {
  table.Base<Lumard::Binding::BindableComponentBase>();
  table.Add("CurrentStep", &ProfilePageManager::CurrentStep);
}

}  // namespace quor
