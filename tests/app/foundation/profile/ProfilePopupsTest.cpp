/*
 * Checks the popups of the profile page: the deletion texts, the trophy popup, and the locked or
 * unlocked look of each trophy in a bound list. The fixture builds these objects while the home
 * scene boots, binds the list to the trophy manager, records the property names the popup manager
 * announces, and signs in a profile named Ada. The tests then request popups or select trophies
 * and compare the texts and the recorded names. Since the setup may announce changes too, they
 * clear the record before the step they measure.
 */
#include <gtest/gtest.h>

#include "app/foundation/achievements/AchievementBindingView.h"
#include "app/foundation/achievements/AchievementController.h"
#include "app/foundation/binding/BindingContextBase.h"
#include "app/foundation/binding/BoundCollection.h"
#include "app/foundation/profile/ProfileCreator.h"
#include "app/foundation/profile/ProfilePopupManager.h"
#include "engine/font/RichTextParser.h"
#include "support/LogWatcher.h"
#include "tests/app/foundation/profile/ProfileFixture.h"

namespace profile_tests {
namespace {

using Lumard::Binding::BindingBehaviours::BindingContextBase;
using Lumard::Binding::BindingBehaviours::BoundCollection;
using Lumard::Binding::Data::BindingTarget;
using quor::ProfilePopupMode;

// The profile page: its popups, the profile creator, and the trophy list, whose items each hold the
// item controller and a view with a locked and an unlocked look, bound to the entry's unlock date.
class ProfilePopupsTest : public ::testing::Test {
 protected:
  ProfilePopupsTest()
      : run(device, [this] {
          popups = &engine::CreateObject("Popups").AddComponent<quor::ProfilePopupManager>();
          creator = &engine::CreateObject("Creator").AddComponent<quor::ProfileCreator>();
          auto& listRoot = engine::CreateObject("Trophy list");
          trophyList = &listRoot.AddComponent<BoundCollection>([&listRoot](BoundCollection& c) {
            c.fields.collectionRoot = &listRoot.GetTransform();
            c.fields.collectionElementTemplate = [](engine::Transform* parent) -> engine::SceneObject& {
              engine::SceneObject& item = engine::CreateObject("Trophy", parent);
              item.AddComponent<BindingContextBase>();
              // The order in which the children are created matters: Button, Locked, Unlocked and
              // Look get the indices 0 to 3, and Looks() reads the two looks at 1 and 2.
              engine::CreateObject("Button", &item.GetTransform()).AddComponent<quor::AchievementController>();
              auto& locked = engine::CreateObject("Locked", &item.GetTransform());
              auto& unlocked = engine::CreateObject("Unlocked", &item.GetTransform());
              engine::CreateObject("Look", &item.GetTransform())
                  .AddComponent<quor::AchievementBindingView>([&](quor::AchievementBindingView& v) {
                    v.binding.bindingTarget.targetProperty = "UnlockDate";
                    v.fields.lockedLook = &locked;
                    v.fields.unlockedLook = &unlocked;
                  });
              return item;
            };
          });
        }) {
    // The scene pointers are filled in while AppRun boots, so the binding can only be made in the
    // constructor body.
    trophyList->SetBindingTarget(
        BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(run.scene.achievements), "CombinedAchievementList"));
    connection =
        popups->PropertyChanged.Connect([this](auto*, const Lumard::Binding::PropertyChangedExtendedEventArgs& e) {
          changes.push_back(e.PropertyName);
        });
    // Signs the new profile in, because the deletion texts need a current profile to name.
    creator->CreateProfile("Ada", "1", true);
  }

  // The trophy items once they have started: whether each shows its locked and its unlocked look.
  std::vector<std::pair<bool, bool>> Looks() {
    // The items need a step to start and show their looks before these are read.
    run.player.Step();
    std::vector<std::pair<bool, bool>> out;
    for (engine::SceneObject* item : trophyList->GetSceneObject().ChildObjects()) {
      auto children = item->ChildObjects();
      out.emplace_back(children.at(1)->ActiveSelf(), children.at(2)->ActiveSelf());
    }
    return out;
  }

  Device device;
  // These pointers have to be declared before the run: its constructor calls the callback that
  // sets them, and initialisers that ran later would reset them to null.
  quor::ProfilePopupManager* popups = nullptr;
  quor::ProfileCreator* creator = nullptr;
  BoundCollection* trophyList = nullptr;
  AppRun run;
  std::vector<std::string> changes;
  // Declared last and so destroyed first, which ends the subscription before the list it writes to
  // and the run go away.
  engine::ScopedConnection connection;
};

TEST_F(ProfilePopupsTest, TheDeleteTextsNameTheSignedInProfileAsTypedAndAreKeptWhileTheirPopupIsOpen) {
  popups->PopupModeRequested(ProfilePopupMode::DeleteProfile);
  EXPECT_EQ(popups->CurrentMode(), ProfilePopupMode::DeleteProfile);
  EXPECT_EQ(
      popups->DeleteProfileTextString1(),
      "profile.popup.delete.first.text1" + engine::RichTextParser::Escape("Ada") + "profile.popup.delete.first.text2");
  EXPECT_EQ(popups->DeleteProfileTextString2(), "profile.popup.delete.second.text1" +
                                                    engine::RichTextParser::Escape("Ada") +
                                                    "profile.popup.delete.second.text2");

  // This name contains markup, which the popup must show as typed and not apply as formatting.
  creator->ProfileName("<b>Bob</b>");
  creator->ModifyProfileName();
  changes.clear();
  // The popup is already open, so the request does nothing, and the texts keep the old name
  // although the profile has been renamed.
  popups->PopupModeRequested(static_cast<int>(ProfilePopupMode::DeleteProfile));
  EXPECT_TRUE(changes.empty()) << "requesting the open popup changes nothing";

  // Changing to another popup builds the texts anew. Both texts are announced before CurrentMode,
  // so whoever reacts to the mode finds them up to date.
  popups->PopupModeRequested(ProfilePopupMode::ConfirmedProfileDeletion);
  // Parsing the rich text back to plain text shows that the escaped tags survive as visible
  // characters.
  const std::string shown = engine::RichTextParser::Parse(*popups->DeleteProfileTextString1(), {}).PlainText();
  EXPECT_EQ(shown, "profile.popup.delete.first.text1<b>Bob</b>profile.popup.delete.first.text2");
  EXPECT_EQ(changes, (std::vector<std::string>{"DeleteProfileTextString1", "DeleteProfileTextString2", "CurrentMode"}));

  testing_support::LogWatcher log;
  popups->PopupModeRequested(9);
  EXPECT_TRUE(log.HasWarning("There is no profile popup 9"));
  popups->PopupModeRequested(static_cast<int>(ProfilePopupMode::Closed));
  EXPECT_EQ(popups->CurrentMode(), ProfilePopupMode::Closed);
}

TEST_F(ProfilePopupsTest, ATrophyItemOpensItsPopupAndShowsItsLockedOrUnlockedLook) {
  // Trophy ids start at 1, so id 2 is the second item. Each pair tells whether the locked and then
  // the unlocked look is active.
  run.scene.achievements->UnlockAchievement(2);
  EXPECT_EQ(Looks(), (std::vector<std::pair<bool, bool>>{
                         {true, false}, {false, true}, {true, false}, {true, false}, {true, false}}));

  auto items = trophyList->GetSceneObject().ChildObjects();
  items.at(1)->GetComponentInChildren<quor::AchievementController>()->SelectAchievement();
  EXPECT_EQ(popups->CurrentMode(), ProfilePopupMode::Achievement);
  EXPECT_EQ(popups->ThropyTitle(), "trophy.2.title");
  EXPECT_EQ(popups->ThropyDescription(), "trophy.2.description");

  // Another trophy while the popup is open: its texts show, without a change of popup.
  changes.clear();
  // Index 3 holds trophy 4. The popup is already in trophy mode, so only the two texts are
  // announced and CurrentMode is not.
  items.at(3)->GetComponentInChildren<quor::AchievementController>()->SelectAchievement();
  EXPECT_EQ(popups->ThropyTitle(), "trophy.4.title");
  EXPECT_EQ(changes, (std::vector<std::string>{"ThropyTitle", "ThropyDescription"}));
  // A null trophy is ignored, and the texts of the last one stay.
  popups->SetAchievement(nullptr);
  EXPECT_EQ(popups->ThropyTitle(), "trophy.4.title");
}

}  // namespace
}  // namespace profile_tests
