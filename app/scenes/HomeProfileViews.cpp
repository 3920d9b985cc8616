/*
 * Builds the profile wizard with its start, name, icon and end pages, and the separate page of the
 * signed-in profile. The wizard's CurrentStep decides which of its pages shows, and the page
 * buttons move that step. A typed name goes to the profile creator as it changes, while the icon
 * choice stays with the carousel, which the wizard can reach. The stored profiles on the start
 * page come from a bound collection that builds one button per profile. The wizard object has to
 * exist before the pages, since their buttons listen to it, and receives the name field and the
 * carousel afterwards.
 */
#include <string>

#include "app/foundation/binding/BindingContextBase.h"
#include "app/foundation/binding/BindingTriggeredAction.h"
#include "app/foundation/binding/BoundCollection.h"
#include "app/foundation/binding/BoundStyledText.h"
#include "app/foundation/profile/Icon.h"
#include "app/foundation/profile/ProfileCreator.h"
#include "app/foundation/profile/ProfileIconImage.h"
#include "app/foundation/profile/ProfileIcons.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/profile/ProfileSelection.h"
#include "app/scenes/HomeViews.h"
#include "app/scenes/ProfileStatusLabel.h"
#include "app/shell/home/MainPageManager.h"
#include "app/shell/profile/EnableOnStringNotEmpty.h"
#include "app/shell/profile/IconRingArrows.h"
#include "app/shell/profile/IconScaleView.h"
#include "app/shell/profile/IconsCarouselController.h"
#include "app/shell/profile/ProfilePageManager.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapScrollList.h"

namespace quor::home {

namespace {

using Lumard::Binding::Data::BindingTarget;
using Page = ProfilePageManager::ProfileCreationPage;

// Units of the icon ring: the view's width and height, an icon's side and the step between two.
constexpr float kRingWidth = 1500;
// With an icon in the middle, 750 units remain on each side. Its neighbours at 240 and 480 fit
// whole at their plain size, while the one at 720 reaches from 610 to 830 and is cut at the edge.
constexpr float kRingHeight = 300;
constexpr float kIconSide = 220;
// Measured from centre to centre: 240 less the side of 220 leaves a gap of 20 between neighbours.
constexpr float kIconStep = 240;

// The cast is unchecked, so the object must have been created with a RectTransform. The objects
// passed here all come from CreateObject<engine::RectTransform> in Fixed.
engine::RectTransform& Rect(engine::SceneObject& o) { return static_cast<engine::RectTransform&>(o.GetTransform()); }

// A rect of a fixed size placed by its pivot at a point of its parent given as parts of it.
engine::SceneObject& Fixed(const char* name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, engine::Vector2 pivot = {0.5f, 0.5f}) {
  auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(name, &parent);
  engine::RectTransform& r = Rect(o);
  // Both anchors are the same point, so the rect does not stretch with its parent and SizeDelta is
  // its real size. Anchors set apart would add the parent's span to that size.
  r.AnchorMin(anchor);
  r.AnchorMax(anchor);
  r.Pivot(pivot);
  r.AnchoredPosition(position);
  r.SizeDelta(size);
  return o;
}

// A wizard page's back and next buttons.
void PageButtons(ui::Pictures& pictures, engine::SceneObject& page, ProfilePageManager& pages, const char* prefix,
                 const char* nextText) {
  // The prefix makes the object names, such as "Name back" and "Name next". BuildNamePage finds
  // its next button by that name, so the two must change together.
  ui::TextButton(pictures, (std::string(prefix) + " back").c_str(), page.GetTransform(), {0.2f, 0.06f}, {0.42f, 0.2f},
                 "Back", kGrey, "arrow-left.png")
      .onClick.AddPersistentListener(pages, &ProfilePageManager::GoBack);
  ui::TextButton(pictures, (std::string(prefix) + " next").c_str(), page.GetTransform(), {0.58f, 0.06f}, {0.8f, 0.2f},
                 nextText, kBlue, "arrow-right.png")
      .onClick.AddPersistentListener(pages, &ProfilePageManager::GoNext);
}

// The name page: the name field (typed names go to the profile creator) and a next button usable
// only for a name of 1 to 20 UTF-16 units.
engine::InputField& BuildNamePage(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& page,
                                  ProfilePageManager& pages) {
  engine::Transform& p = page.GetTransform();
  ui::Label(ui::Box("Title", p, {0.1f, 0.7f}, {0.9f, 0.9f}), "What's your name?", 72, kWhite);
  auto& fieldObject = ui::Box("Profile name field", p, {0.25f, 0.4f}, {0.75f, 0.58f});
  pictures.Panel(fieldObject, {0.92f, 0.94f, 0.97f, 1});
  auto& hint = ui::Label(ui::Box("Hint", fieldObject.GetTransform(), {0.05f, 0}, {0.95f, 1}), "Your name", 52,
                         {0.5f, 0.53f, 0.6f, 1});
  hint.HorizontalAlignment(engine::HorizontalAlignment::Left);
  // The typed text shows as typed: a name's tags are no markup.
  auto& typed =
      ui::Label(ui::Box("Typed", fieldObject.GetTransform(), {0.05f, 0}, {0.95f, 1}), "", 52, {0.09f, 0.11f, 0.16f, 1});
  typed.HorizontalAlignment(engine::HorizontalAlignment::Left);
  typed.RichText(false);
  // The field is given its two labels by pointer, so both have to be built before it: one shows
  // the typed text, the other the hint. They share one rectangle.
  auto& field = fieldObject.AddComponent<engine::InputField>([&](engine::InputField& f) {
    f.TextComponent(&typed);
    f.Placeholder(&hint);
  });
  // The cast picks the ProfileName that takes a string. It is called whenever the text changes, so
  // the creator already holds the name when next is pressed.
  field.onValueChanged.AddPersistentListener(
      m.creator, static_cast<void (ProfileCreator::*)(const std::string&)>(&ProfileCreator::ProfileName));
  ui::Label(ui::Box("Rule", p, {0.1f, 0.27f}, {0.9f, 0.37f}), "1 to 20 characters", 40, kSoft);
  PageButtons(pictures, page, pages, "Name", "Next");
  // This must come after PageButtons, which creates the button; the result of Find is used
  // unchecked. The extra components are for this page alone, and the next buttons of the other
  // pages go without them.
  auto& next = *p.Find("Name next");
  next.GetSceneObject().AddComponent<engine::CanvasGroup>();
  next.GetSceneObject().AddComponent<EnableOnStringNotEmpty>();
  return field;
}

// The icon page: twelve icons on a snap-scrolling ring with arrows, the selected one largest.
IconsCarouselController& BuildIconPage(ui::Pictures& pictures, engine::SceneObject& page, ProfilePageManager& pages) {
  engine::Transform& p = page.GetTransform();
  ui::Label(ui::Box("Title", p, {0.1f, 0.8f}, {0.9f, 0.97f}), "Pick your icon", 72, kWhite);
  // The ring is centred at 0.52 of the page height, the same middle as the arrow buttons, which
  // span 0.42 to 0.62. Moving one means moving the other.
  auto& view = Fixed("Icon ring", p, {0.5f, 0.52f}, {0, 0}, {kRingWidth, kRingHeight});
  view.AddComponent<engine::RectMask2D>();
  // Padding on both sides lets the first and the last icon come to the centre.
  const float pad = (kRingWidth - kIconSide) / 2;
  // With twelve icons the pad is 640 and the width 2 * 640 + 240 * 11 + 220 = 4140. That leaves
  // 4140 - 1500 = 2640 units to scroll, exactly eleven steps of 240. The pivot is at the left
  // edge, so at position zero the content starts flush with the view.
  auto& content =
      Fixed("Icon ring content", view.GetTransform(), {0, 0.5f}, {0, 0},
            {2 * pad + kIconStep * (IconsCarouselController::kRingSize - 1) + kIconSide, kRingHeight}, {0, 0.5f});
  // Collects the icons in ring order, because the carousel that needs them is created only after
  // the loop. The order in its list is therefore the order on screen.
  std::vector<Icon*> icons;
  for (int i = 0; i < IconsCarouselController::kRingSize; ++i) {
    const std::string name = "Ring icon " + std::to_string(i);
    // Icons are placed by their centre. The first is at 640 + 110 = 750, the middle of the view
    // before any scrolling; the last is at 750 + 2640 = 3390, which is 750 from the content's
    // right end and so reaches the middle at full scroll.
    auto& item = Fixed(name.c_str(), content.GetTransform(), {0, 0.5f},
                       {pad + kIconSide / 2 + kIconStep * static_cast<float>(i), 0}, {kIconSide, kIconSide});
    // The picture is loaded by the index written as a decimal string, "0" for the first icon, so
    // the loop order also fixes which picture stands where.
    item.AddComponent<engine::Image>([i](engine::Image& image) {
      image.Sprite(ProfileIcons::Load(std::to_string(i)));
      image.PreserveAspect(true);
    });
    Icon& icon = item.AddComponent<Icon>();
    item.AddComponent<IconScaleView>([&icon](IconScaleView& v) { v.fields.icon = &icon; });
    icons.push_back(&icon);
  }
  // Turning the vertical direction off leaves the ring to scroll sideways only. The snap list and
  // the carousel go on this same view object.
  view.AddComponent<engine::ScrollRect>([&](engine::ScrollRect& s) {
    s.Content(&Rect(content));
    s.Vertical(false);
  });
  auto& list = view.AddComponent<engine::SnapScrollList>();
  auto& carousel = view.AddComponent<IconsCarouselController>([&](IconsCarouselController& c) {
    c.fields.scrollRect = &list;
    for (Icon* icon : icons) c.fields.icons.emplace_back(icon);
  });
  // One change of selection calls the carousel twice, once to take the selected object and once
  // for the scaling. The cast picks the SelectedIcon that takes a scene object.
  list.onSelectionChanged.AddPersistentListener(
      carousel,
      static_cast<void (IconsCarouselController::*)(engine::SceneObject*)>(&IconsCarouselController::SelectedIcon));
  list.onSelectionChanged.AddPersistentListener(carousel, &IconsCarouselController::ManageScaled);

  // The arrow buttons do not call the carousel themselves: they call this component, which is
  // given the carousel by pointer.
  auto& arrows = view.AddComponent<IconRingArrows>([&](IconRingArrows& a) { a.fields.carousel = &carousel; });
  ui::TextButton(pictures, "Ring previous", p, {0.02f, 0.42f}, {0.09f, 0.62f}, "", kGrey, "arrow-left.png")
      .onClick.AddPersistentListener(arrows, &IconRingArrows::Previous);
  ui::TextButton(pictures, "Ring next", p, {0.91f, 0.42f}, {0.98f, 0.62f}, "", kGrey, "arrow-right.png")
      .onClick.AddPersistentListener(arrows, &IconRingArrows::Next);
  PageButtons(pictures, page, pages, "Icon", "Next");
  return carousel;
}

// The stored profiles as buttons that sign one in: icon and name, in the list's order.
void BuildProfileList(const HomeManagers& m, ui::Pictures& pictures, engine::Transform& page) {
  auto& list = ui::Box("Stored profiles", page, {0.05f, 0.03f}, {0.95f, 0.2f});
  // The grid sets the size of the elements, which is why the template gives them none. Three
  // profiles take 3 * 330 + 2 * 24 = 1038 units, centred in the box.
  list.AddComponent<engine::GridLayoutGroup>([](engine::GridLayoutGroup& g) {
    g.CellSize({330, 130});
    g.Spacing({24, 0});
    g.ChildAlignment(engine::ChildAlignment::MiddleCenter);
  });
  // The binding lives on an object of its own, and the elements it creates go under the list box
  // through collectionRoot.
  engine::CreateObject("Stored profiles view")
      .AddComponent<Lumard::Binding::BindingBehaviours::BoundCollection>([&](auto& c) {
        c.binding.bindingTarget = BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(&m.profiles), "Profiles");
        c.fields.collectionRoot = &list.GetTransform();
        // The template runs whenever the list changes, long after this build: it keeps the panel
        // picture itself.
        c.fields.collectionElementTemplate =
            [panel = pictures.Get("panel.png")](engine::Transform* parent) -> engine::SceneObject& {
          auto& element = engine::CurrentWorld().CreateObject<engine::RectTransform>("Stored profile", parent);
          // The views below set a property name but no target, so they read it from this context:
          // Name and ProfileIconId are those of the profile this element stands for. Without the
          // context they would have nothing to read from.
          element.AddComponent<Lumard::Binding::BindingBehaviours::BindingContextBase>();
          element.AddComponent<engine::Image>([&panel](engine::Image& i) {
            i.Sprite(panel);
            i.Type(engine::ImageType::Sliced);
            i.Color(kCard);
            // The card is only a background, so it takes no raycasts and leaves presses to the
            // Choose box, which covers the whole element.
            i.RaycastTarget(false);
          });
          // The selection follows the element's item from a child: a bound view takes its context
          // from the objects above its own.
          auto& choose = ui::Box("Choose", element.GetTransform(), {0, 0}, {1, 1});
          choose.AddComponent<engine::Image>([](engine::Image& i) { i.Color({1, 1, 1, 0}); });
          // The button and the selection share one object: a press signs in the profile of this
          // element, without any index being passed.
          auto& selection = choose.AddComponent<ProfileSelection>();
          choose.AddComponent<engine::Button>().onClick.AddPersistentListener(selection,
                                                                              &ProfileSelection::SelectProfile);
          auto& icon = ui::Box("Icon", element.GetTransform(), {0.05f, 0.12f}, {0.32f, 0.88f});
          // The icon lies over part of the Choose box. Taking no raycasts, it lets a press on the
          // picture reach the button too.
          icon.AddComponent<engine::Image>([](engine::Image& i) {
            i.PreserveAspect(true);
            i.RaycastTarget(false);
          });
          icon.AddComponent<ProfileIconImage>(
              [](ProfileIconImage& v) { v.binding.bindingTarget.targetProperty = "ProfileIconId"; });
          auto& name = ui::Box("Name", element.GetTransform(), {0.36f, 0}, {0.96f, 1});
          // Names are typed by players, so tags in them are shown as plain text here as well.
          ui::Label(name, "", 40, kWhite).RichText(false);
          name.AddComponent<Lumard::Binding::BindingBehaviours::BoundStyledText>(
              [](auto& v) { v.binding.bindingTarget.targetProperty = "Name"; });
          return element;
        };
      });
}

}  // namespace

void BuildProfileSection(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel,
                         engine::SceneObject& views) {
  engine::Transform& p = panel.GetTransform();
  // The four pages fill the same panel and lie over one another; the bindings at the end leave one
  // of them showing.
  auto& start = ui::Box("Profile start page", p, {0, 0}, {1, 1});
  auto& namePage = ui::Box("Profile name page", p, {0, 0}, {1, 1});
  auto& iconPage = ui::Box("Profile icon page", p, {0, 0}, {1, 1});
  auto& endPage = ui::Box("Profile end page", p, {0, 0}, {1, 1});
  // The wizard sits on an object that stays active, beside the views that follow it.
  auto& pages = engine::CreateObject("Profile wizard").AddComponent<ProfilePageManager>();

  ui::Label(ui::Box("Title", start.GetTransform(), {0.1f, 0.72f}, {0.9f, 0.9f}), "Hello! Who's playing?", 80, kWhite);
  ui::Label(ui::Box("Text", start.GetTransform(), {0.1f, 0.56f}, {0.9f, 0.68f}),
            "Make a profile to keep your programs, dances and trophies, or pick yours below.", 44, kSoft);
  BuildProfileList(m, pictures, start.GetTransform());
  // This button sets the step outright instead of calling GoNext. The listener carries an int,
  // hence the cast of the page.
  ui::TextButton(pictures, "New profile", start.GetTransform(), {0.35f, 0.3f}, {0.65f, 0.48f}, "New profile", kBlue,
                 "profile.png")
      .onClick.AddPersistentListener(pages, &ProfilePageManager::SetStep, static_cast<int>(Page::Name));

  engine::InputField& field = BuildNamePage(m, pictures, namePage, pages);
  IconsCarouselController& carousel = BuildIconPage(pictures, iconPage, pages);

  engine::Transform& e = endPage.GetTransform();
  ui::Label(ui::Box("Title", e, {0.1f, 0.68f}, {0.9f, 0.88f}), "All set!", 80, kWhite);
  // The icon and name come from the managers, not from the name field or the ring, so this page
  // shows the profile that is signed in when it appears.
  SignedInIcon(m, ui::Box("Created icon", e, {0.42f, 0.34f}, {0.58f, 0.64f}));
  SignedInName(m, ui::Box("Created name", e, {0.1f, 0.24f}, {0.9f, 0.34f}), 56);
  PageButtons(pictures, endPage, pages, "End", "Start");

  // The wizard and its pages need each other: the buttons had to have the wizard first, and the
  // wizard gets the field and the carousel only now that both exist.
  pages.fields.profileInputName = &field;
  pages.fields.iconsCarousel = &carousel;
  // None is the wizard at rest: the start page with the stored profiles shows until New profile
  // sets the step to Name.
  ShowWhen(views, When(pages, "CurrentStep", "None"), {&start});
  ShowWhen(views, When(pages, "CurrentStep", "Name"), {&namePage});
  ShowWhen(views, When(pages, "CurrentStep", "Icon"), {&iconPage});
  ShowWhen(views, When(pages, "CurrentStep", "End"), {&endPage});
  // Each run of the wizard starts the ring on its first icon, with its neighbours marked.
  views.AddComponent<Lumard::Binding::BindingTriggeredAction>([&](Lumard::Binding::BindingTriggeredAction& a) {
    a.fields.bindingTrigger = When(pages, "CurrentStep", "Name");
    // Without this the action would also fire when the step leaves Name. As it is, each arrival at
    // the name page resets the ring, a return from a later step included, so an icon picked before
    // is not kept.
    a.fields.triggerOnlyOnTrue = true;
    a.fields.onBindingTriggered.AddPersistentListener(carousel, &IconsCarouselController::ResetScroll);
  });
}

void BuildProfilePage(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel) {
  engine::Transform& p = panel.GetTransform();
  // SetSection is overloaded; the cast picks the one that takes an int, which matches the fixed
  // section number stored with the listener.
  ui::TextButton(pictures, "Profile page back", p, {0.03f, 0.84f}, {0.16f, 0.96f}, "Back", kGrey, "arrow-left.png")
      .onClick.AddPersistentListener(m.page, static_cast<void (MainPageManager::*)(int)>(&MainPageManager::SetSection),
                                     static_cast<int>(MenuSections::Home));
  SignedInIcon(m, ui::Box("Profile page icon", p, {0.4f, 0.45f}, {0.6f, 0.8f}));
  auto& statusObject = ui::Box("Profile status", p, {0.1f, 0.32f}, {0.9f, 0.42f});
  auto& status = ui::Label(statusObject, "", 52, kWhite);
  // The label starts empty and is handed over by pointer: the component beside it supplies the
  // text.
  statusObject.AddComponent<ProfileStatusLabel>([&status](ProfileStatusLabel& s) { s.fields.label = &status; });
  // Signing out opens the profile section, where another profile is made.
  auto& signOut = ui::TextButton(pictures, "Sign out", p, {0.38f, 0.1f}, {0.62f, 0.24f}, "Sign out", kRed);
  // One press has two listeners on two managers: the first clears the current profile, the second
  // changes the section. Both are needed, since nothing here ties the section to the profile.
  signOut.onClick.AddPersistentListener(m.profiles, &ProfileManager::ResetCurrentProfile);
  signOut.onClick.AddPersistentListener(m.page,
                                        static_cast<void (MainPageManager::*)(int)>(&MainPageManager::SetSection),
                                        static_cast<int>(MenuSections::Profile));
}

}  // namespace quor::home
