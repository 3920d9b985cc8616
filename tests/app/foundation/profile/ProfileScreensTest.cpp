/*
 * Drives the profile creator and the bound profile list as the profile page does, and checks the
 * results in the manager, on disk and in the list's items. The fixture creates both during the
 * boot of the home scene and then binds the list to the manager's Profiles. Creating or deleting a
 * profile changes that property and the list rebuilds its items from it, which need a player step
 * before they are read. Shown() takes that step, so the tests call it between a change and the
 * next use of an item.
 */
#include <gtest/gtest.h>

#include "app/foundation/binding/BindingContextBase.h"
#include "app/foundation/binding/BoundCollection.h"
#include "app/foundation/profile/ProfileCreator.h"
#include "app/foundation/profile/ProfileSelection.h"
#include "engine/core/Exceptions.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace profile_tests {
namespace {

using Lumard::Binding::BindingBehaviours::BindingContextBase;
using Lumard::Binding::BindingBehaviours::BoundCollection;
using Lumard::Binding::Data::BindingTarget;
using quor::ProfileCreator;
using quor::ProfileSelection;
using testing_support::LogWatcher;

// The home scene with the profile creator and the profile list of the profile page: a collection
// bound to the manager's Profiles whose items each hold a ProfileSelection.
class ProfileScreensTest : public ::testing::Test {
 protected:
  ProfileScreensTest()
      : run(device, [this] {
          creator = &engine::CreateObject("Creator").AddComponent<ProfileCreator>();
          listRoot = &engine::CreateObject("Profile list");
          list = &listRoot->AddComponent<BoundCollection>([this](BoundCollection& c) {
            c.fields.collectionRoot = &listRoot->GetTransform();
            c.fields.collectionElementTemplate = [](engine::Transform* parent) -> engine::SceneObject& {
              engine::SceneObject& item = engine::CreateObject("Profile item", parent);
              item.AddComponent<BindingContextBase>();
              engine::CreateObject("Buttons", &item.GetTransform()).AddComponent<ProfileSelection>();
              return item;
            };
          });
        }) {
    // The manager registers when the scene's construction ends, so the list is bound to it afterwards.
    list->SetBindingTarget(BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(&Manager()), "Profiles"));
  }

  quor::ProfileManager& Manager() { return *run.scene.profiles; }
  // The profiles the list shows, by name, in order, once its new items have started.
  std::vector<std::string> Shown() {
    // Without this step, items made by the last change would not have started and might not hold
    // their profile yet.
    run.player.Step();
    std::vector<std::string> names;
    for (engine::SceneObject* item : listRoot->ChildObjects()) {
      auto* selection = item->GetComponentInChildren<ProfileSelection>();
      // An item without a profile gives a marker of its own, so it cannot be mistaken for a
      // profile with an empty name.
      names.push_back(selection && selection->BoundProfile() ? selection->BoundProfile()->Name().value_or("")
                                                             : "<none>");
    }
    return names;
  }
  // Looks the item up anew at each call, because a deletion moves the later profiles up. An index
  // beyond the list throws.
  ProfileSelection& Item(std::size_t index) {
    return *listRoot->ChildObjects().at(index)->GetComponentInChildren<ProfileSelection>();
  }

  Device device;
  // Set by the callback that the run's constructor calls, so these members have to be declared
  // before the run; otherwise their null initialisers would overwrite the result.
  ProfileCreator* creator = nullptr;
  engine::SceneObject* listRoot = nullptr;
  BoundCollection* list = nullptr;
  AppRun run;
};

TEST_F(ProfileScreensTest, TheCreatorAcceptsAnyTextAndStoresItAsTyped) {
  // Covers an empty name, a long one, one with markup, one with characters of several bytes and
  // one of spaces only; none may be refused, trimmed or shortened.
  const std::string names[] = {"", "A name of far more than twenty characters", "<b>Bold</b> & </noparse>", "Zoë 🤖",
                               "   "};
  for (const auto& name : names) creator->CreateProfile(name, "2");
  // The loop below indexes the list by the position of each name, so a wrong size has to end the
  // test here.
  ASSERT_EQ(Manager().Profiles()->size(), std::size(names));
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ((*Manager().Profiles())[i]->Name(), names[i]);
}

TEST_F(ProfileScreensTest, ProfilesCreatedInOneSecondGetIdsOfTheirOwn) {
  // The three calls follow each other at once, so they normally fall within one second. An id
  // taken from the time alone would then repeat, and a later profile would replace an earlier one.
  for (const char* name : {"First", "Second", "Third"}) creator->CreateProfile(name, "1");
  std::vector<std::string> ids;
  for (const auto& p : *Manager().Profiles()) ids.push_back(p->Id());
  ASSERT_EQ(ids.size(), 3u);
  EXPECT_NE(ids[0], ids[1]);
  EXPECT_NE(ids[1], ids[2]);
  EXPECT_NE(ids[0], ids[2]);
  for (const auto& id : ids) EXPECT_TRUE(fs::exists(device.Data() / "Profiles" / (id + ".json"))) << id;
}

TEST_F(ProfileScreensTest, CreatingWithLoginSignsTheProfileInAndWithoutOnlyAddsIt) {
  LogWatcher log;
  // This path sets the name and icon step by step, and the overload that takes only the login flag
  // uses them. Bob is created below with everything passed in one call.
  creator->ProfileName("Ada");
  creator->ConfirmName();
  creator->ProfileIconId("5");
  creator->CreateProfile(true);
  EXPECT_TRUE(log.HasInfo("Saved profile with id: "));
  ASSERT_TRUE(Manager().CurrentProfile());
  const std::string ada = Manager().CurrentProfile()->Id();
  EXPECT_EQ(Manager().CurrentProfile()->Name(), "Ada");
  EXPECT_EQ(Manager().CurrentProfile()->ProfileIconId(), "5");
  EXPECT_TRUE(Manager().SignedIn());
  EXPECT_EQ(run.prefs->GetString("ProfileId"), ada);
  EXPECT_EQ(run.scene.achievements->CurrentUserId(), ada);
  EXPECT_EQ(run.scene.strings->CurrentUserId(), ada);

  creator->CreateProfile("Bob", "1", false);
  // Adding Bob without login must leave Ada signed in and her id stored.
  EXPECT_EQ(Manager().CurrentProfile()->Id(), ada);
  EXPECT_EQ(run.prefs->GetString("ProfileId"), ada);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Ada", "Bob"}));
}

TEST_F(ProfileScreensTest, EveryAssignmentOfTheNameIsAnnouncedChangedOrNot) {
  int changes = 0;
  auto connection = creator->NameChanged.Connect([&changes] { ++changes; });
  creator->ProfileName("Ada");
  creator->ProfileName("Ada");
  creator->ClearProfileName();
  // Two equal assignments and the clearing make three announcements, so the creator must not
  // suppress an assignment that changes nothing.
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(creator->ProfileName(), "");
}

TEST_F(ProfileScreensTest, EditsApplyToTheSignedInProfileAndAFailedSaveKeepsTheOldName) {
  // Nobody is signed in yet, so there is no profile to edit and the call has to throw.
  EXPECT_THROW(creator->ModifyProfileName(), engine::InvalidOperationException);
  creator->CreateProfile("Ada", "1", true);
  // Keeps the signed-in object from before the edits, so the checks below show that the edits
  // reach this very object.
  auto profile = Manager().CurrentProfile();
  creator->ProfileName("Ada L.");
  creator->ModifyProfileName();
  creator->ProfileIconId("7");
  creator->ModifyProfileIcon();
  EXPECT_EQ(profile->Name(), "Ada L.");
  const std::string file = ReadFile(device.Data() / "Profiles" / (profile->Id() + ".json"));
  EXPECT_NE(file.find("\"Name\": \"Ada L.\""), std::string::npos);
  EXPECT_NE(file.find("\"ProfileIconId\": \"7\""), std::string::npos);

  // The byte 0xFF never occurs in valid UTF-8, so this name cannot be saved. After the error the
  // profile must have its former name back, and its file must be unchanged to the byte.
  creator->ProfileName("bad \xff");
  EXPECT_THROW(creator->ModifyProfileName(), engine::ArgumentException);
  EXPECT_EQ(profile->Name(), "Ada L.");
  EXPECT_EQ(ReadFile(device.Data() / "Profiles" / (profile->Id() + ".json")), file);
}

TEST_F(ProfileScreensTest, TheListFollowsDeletionsAndItsItemsSignTheirProfileIn) {
  creator->CreateProfile("Ada", "1");
  creator->CreateProfile("Bob", "2");
  creator->CreateProfile("Cy", "3");
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Ada", "Bob", "Cy"}));

  // Index 2 is Cy, who becomes the signed-in profile.
  Item(2).SelectProfile();
  EXPECT_EQ(Manager().CurrentProfile()->Name(), "Cy");
  Item(1).DeleteProfile();
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Ada", "Cy"}));
  // With Bob gone, Cy has moved from index 2 to 1, so this second call deletes the signed-in
  // profile and must sign it out as well.
  Item(1).DeleteProfile();
  EXPECT_EQ(Shown(), std::vector<std::string>{"Ada"});
  EXPECT_FALSE(Manager().SignedIn()) << "the deleted profile was signed in";
}

}  // namespace
}  // namespace profile_tests
