/*
 * Runs the profile wizard inside a booted app shell, from typing a name through choosing an icon
 * to a signed-in profile. A scrolling ring supplies the icon, a shared profile creator holds the
 * name being entered, and the page manager turns both into a stored profile as it steps forward.
 * The tests move between pages with the same calls and read the outcome from the profile manager,
 * the preference store and the home page. The shell has to be running before the wizard's objects
 * are created.
 */
#include <gtest/gtest.h>

#include "app/shell/profile/EnableOnStringNotEmpty.h"
#include "app/shell/profile/IconsCarouselController.h"
#include "app/shell/profile/ProfilePageManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/app/shell/ShellFixture.h"

namespace {

using Page = quor::ProfilePageManager::ProfileCreationPage;
using quor::Icon;
using quor::IconsCarouselController;
using shell_tests::ShellRun;

// Both anchors sit at the middle of the parent's left edge, so x is measured from that edge and
// the size delta is the rectangle's real size.
engine::RectTransform& RectUnder(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                 engine::Vector2 size) {
  auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(name, parent);
  auto& rect = static_cast<engine::RectTransform&>(o.GetTransform());
  rect.AnchorMin({0, 0.5f});
  rect.AnchorMax({0, 0.5f});
  rect.AnchoredPosition(position);
  rect.SizeDelta(size);
  return rect;
}

// The profile section as the wizard needs it: a name field, a ring of twelve 100-unit icons in a
// snap-scrolling list, the picker, the confirm button of the name page and the wizard.
struct Wizard {
  Wizard() {
    auto& canvas = engine::CurrentWorld().CreateObject<engine::RectTransform>("Wizard canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& view = RectUnder("Ring", &canvas.GetTransform(), {500, 0}, {100, 100});
    auto& content = RectUnder("Ring content", &view, {-50, 0}, {1300, 100});
    // Icon 0 lies at x = 100 and icon 11 at 1200, so neighbours are exactly one view width (100)
    // apart. The order in `icons` is the ring order that the tests' indexes refer to.
    for (int i = 0; i < IconsCarouselController::kRingSize; ++i)
      icons.push_back(
          &RectUnder("Icon " + std::to_string(i), &content, {100 + 100 * static_cast<float>(i), 0}, {100, 100})
               .GetSceneObject()
               .AddComponent<Icon>());
    view.GetSceneObject().AddComponent<engine::ScrollRect>([&](engine::ScrollRect& s) {
      s.Content(&content);
      s.Vertical(false);
    });
    list = &view.GetSceneObject().AddComponent<engine::SnapScrollList>();
    carousel = &view.GetSceneObject().AddComponent<IconsCarouselController>([&](IconsCarouselController& c) {
      c.fields.scrollRect = list;
      for (Icon* icon : icons) c.fields.icons.push_back(icon);
    });
    // The cast picks the overload that takes the selected object; `SelectedIcon()` without
    // arguments reads the selection back, so the bare name would be ambiguous.
    list->onSelectionChanged.AddPersistentListener(
        *carousel,
        static_cast<void (IconsCarouselController::*)(engine::SceneObject*)>(&IconsCarouselController::SelectedIcon));
    list->onSelectionChanged.AddPersistentListener(*carousel, &IconsCarouselController::ManageCurrentIcon);
    auto& field = engine::CreateObject("Name field").AddComponent<engine::InputField>();
    nameField = &field;
    auto& confirm = engine::CreateObject("Name confirm");
    button = &confirm.AddComponent<engine::Button>();
    group = &confirm.AddComponent<engine::CanvasGroup>();
    // Sits on the same object as the button and the canvas group, whose state it changes as the
    // name changes.
    confirm.AddComponent<quor::EnableOnStringNotEmpty>();
    pages = &engine::CreateObject("Wizard").AddComponent<quor::ProfilePageManager>([&](quor::ProfilePageManager& p) {
      p.fields.profileInputName = &field;
      p.fields.iconsCarousel = carousel;
    });
  }

  // The scale flag each icon holds: 'S' selected, '1', '2', '3' its neighbours, '.' none.
  std::string Marks() const {
    // One character per icon in ring order. The tests run from the strongest mark down, so an icon
    // holding several flags shows only the first that matches.
    std::string marks;
    for (const Icon* icon : icons)
      marks += icon->Scaled()            ? 'S'
               : icon->ScaledPrimary()   ? '1'
               : icon->ScaledSecondary() ? '2'
               : icon->ScaledTertiary()  ? '3'
                                         : '.';
    return marks;
  }

  std::vector<Icon*> icons;
  engine::SnapScrollList* list = nullptr;
  IconsCarouselController* carousel = nullptr;
  engine::InputField* nameField = nullptr;
  engine::Button* button = nullptr;
  engine::CanvasGroup* group = nullptr;
  quor::ProfilePageManager* pages = nullptr;
};

class ProfileWizardTest : public ::testing::Test {
 protected:
  ProfileWizardTest() : run(device) {
    // Built in the constructor body, once `run` has booted, because the wizard creates its objects
    // in the current world.
    wizard = std::make_unique<Wizard>();
    run.player.Step(2);
  }
  // Dereferences the instance unchecked, so it may be called only while the home scene, which
  // holds the creator, is loaded.
  quor::ProfileCreator& Creator() { return *quor::ProfileCreator::Instance(); }

  // Declared before `run`, whose constructor receives it; members are built in declaration order.
  profile_tests::Device device;
  ShellRun run;
  std::unique_ptr<Wizard> wizard;
};

TEST_F(ProfileWizardTest, TheNeighbourMarksWrapAroundTheRing) {
  struct Case {
    int index;
    const char* marks;
  };
  // For index 1, icon 0 is one step away, icon 11 two and icon 10 three, which gives
  // "1S123.....32". Since the whole string is compared, marks left over from the previous case
  // would fail too.
  const Case cases[] = {{0, "S123.....321"}, {11, "123.....321S"}, {5, "..321S123..."}, {1, "1S123.....32"}};
  for (const Case& c : cases) {
    wizard->carousel->ScrollTo(c.index);
    wizard->carousel->ManageScaled();
    EXPECT_EQ(wizard->Marks(), c.marks) << c.index;
    EXPECT_EQ(wizard->carousel->SelectedIconId(), std::to_string(c.index));
    EXPECT_EQ(wizard->carousel->SelectedIcon().Get(), &wizard->icons[static_cast<size_t>(c.index)]->GetSceneObject());
  }
  // One step past either end comes back in at the other: -1 gives 11 and 12 gives 0, while an
  // index inside the ring is unchanged.
  EXPECT_EQ(wizard->carousel->CheckCorrectIndex(-1), 11);
  EXPECT_EQ(wizard->carousel->CheckCorrectIndex(12), 0);
  EXPECT_EQ(wizard->carousel->CheckCorrectIndex(7), 7);
}

TEST_F(ProfileWizardTest, ResettingTheScrollRaisesTheSelectionAlsoOnTheFirstIcon) {
  int raised = 0;
  wizard->list->onSelectionChanged.AddListener([&](engine::SceneObject*) { ++raised; });
  // The list has not been scrolled yet, so an event raised only on a real change would stay silent
  // here. Exactly one event is expected, not one per internal step.
  wizard->carousel->ResetScroll();
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(wizard->carousel->SelectedIconId(), "0");
}

TEST_F(ProfileWizardTest, TheConfirmButtonTakesNamesOfOneToTwentyUtf16Units) {
  // Before anything is typed the name is empty, so the button starts disabled and half
  // transparent.
  EXPECT_FALSE(wizard->button->Interactable());
  EXPECT_EQ(wizard->group->Alpha(), 0.5f);
  const std::string outsideBmp = "\xF0\x9F\xA4\x96";  // a robot face: two UTF-16 units
  struct Case {
    std::string name;
    bool enabled;
  };
  // The limit counts UTF-16 units, not bytes or characters. Eighteen letters plus the robot make
  // 18 + 2 = 20 and pass; nineteen make 21 and fail, although that is only 20 characters. The last
  // name is 21 bytes long, but its accented letter is a single unit, so it has 20 and passes.
  const Case cases[] = {{"", false},
                        {std::string(20, 'a'), true},
                        {std::string(21, 'a'), false},
                        {std::string(18, 'a') + outsideBmp, true},
                        {std::string(19, 'a') + outsideBmp, false},
                        {"\xC3\xA8" + std::string(19, 'a'), true}};
  for (const Case& c : cases) {
    Creator().ProfileName(c.name);
    EXPECT_EQ(wizard->button->Interactable(), c.enabled) << c.name;
    EXPECT_EQ(wizard->group->Alpha(), c.enabled ? 1.0f : 0.5f) << c.name;
  }
}

TEST_F(ProfileWizardTest, TheWizardCreatesASignedInProfileWithTheRingsIconAndOpensHome) {
  wizard->pages->CurrentStep(Page::Name);
  Creator().ProfileName("Ada");
  // The profile's name is taken from the creator. The field is filled as well so that finding it
  // empty at the end proves it was cleared.
  wizard->nameField->Text("Ada");
  wizard->pages->GoNext();
  EXPECT_EQ(wizard->pages->CurrentStep(), Page::Icon);
  wizard->carousel->ScrollTo(3);
  // Leaving the icon page is the step that creates the profile and signs it in; the closing page
  // comes after that.
  wizard->pages->GoNext();
  EXPECT_EQ(wizard->pages->CurrentStep(), Page::End) << "the closing page is shown";
  ASSERT_TRUE(run.Profiles().SignedIn());
  EXPECT_EQ(run.Profiles().CurrentProfile()->Name(), "Ada");
  EXPECT_EQ(run.Profiles().CurrentProfile()->ProfileIconId(), "3");
  // The stored id must match the signed-in profile's id.
  EXPECT_EQ(run.prefs->GetString("ProfileId"), run.Profiles().CurrentProfile()->Id());
  wizard->pages->GoNext();
  EXPECT_EQ(wizard->pages->CurrentStep(), Page::None);
  EXPECT_EQ(wizard->nameField->Text(), "");
  EXPECT_EQ(run.Home().CurrentSection(), quor::MenuSections::Home);
}

TEST_F(ProfileWizardTest, BackFromTheClosingPageEditsTheProfileItMadeInsteadOfMakingAnother) {
  wizard->pages->CurrentStep(Page::Name);
  Creator().ProfileName("Ada");
  wizard->pages->GoNext();
  wizard->carousel->ScrollTo(3);
  wizard->pages->GoNext();
  // Copied before going back, so the final comparison is against the profile as first created.
  const std::string id = run.Profiles().CurrentProfile()->Id();
  wizard->pages->GoBack();
  wizard->pages->GoBack();
  EXPECT_EQ(wizard->pages->CurrentStep(), Page::Name);
  Creator().ProfileName("Grace");
  wizard->pages->GoNext();
  wizard->carousel->ScrollTo(7);
  wizard->pages->GoNext();
  EXPECT_EQ(wizard->pages->CurrentStep(), Page::End);
  // Going through the icon page a second time must update the existing profile: still one in the
  // list, with the same id but the new name and icon.
  ASSERT_EQ(run.Profiles().Profiles()->size(), 1u);
  EXPECT_EQ(run.Profiles().CurrentProfile()->Id(), id);
  EXPECT_EQ(run.Profiles().CurrentProfile()->Name(), "Grace");
  EXPECT_EQ(run.Profiles().CurrentProfile()->ProfileIconId(), "7");
}

TEST_F(ProfileWizardTest, LeavingWhileChoosingSignsOutAndBackFromTheNamePageEmptiesTheField) {
  wizard->pages->CurrentStep(Page::Name);
  Creator().ProfileName("Ada");
  wizard->pages->GoNext();
  // No icon is chosen here; the ring's current one is used, and the profile is signed in all the
  // same.
  wizard->pages->GoNext();
  ASSERT_TRUE(run.Profiles().SignedIn());
  // Unlike stepping back one page, this closes the wizard, signs out and removes the stored
  // profile id.
  wizard->pages->GoBackChoosingProfile();
  EXPECT_FALSE(run.Profiles().SignedIn());
  EXPECT_FALSE(run.prefs->HasKey("ProfileId"));
  EXPECT_EQ(wizard->pages->CurrentStep(), Page::None);
  wizard->pages->CurrentStep(Page::Name);
  wizard->nameField->Text("Bob");
  // The name page is the first, so going back from it closes the wizard and empties the field.
  wizard->pages->GoBack();
  EXPECT_EQ(wizard->pages->CurrentStep(), Page::None);
  EXPECT_EQ(wizard->nameField->Text(), "");
}

}  // namespace
