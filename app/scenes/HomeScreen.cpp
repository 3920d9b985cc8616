/*
 * Builds the home page once as a tree of objects and leaves the rest to data bindings and button
 * listeners. BuildHomeScreen makes the canvas and passes it to one builder per area; they share
 * one picture helper and one object that carries the visibility switches. State flows from the
 * managers to the views through When, which compares a named property with a text. Clicks flow
 * back through listeners that call the managers. Box corners are fractions of the parent, with
 * zero at the bottom left.
 */
#include "app/scenes/HomeScreen.h"

#include "app/foundation/binding/BindingTriggeredAction.h"
#include "app/foundation/binding/BoundStyledText.h"
#include "app/foundation/profile/ProfileIconImage.h"
#include "app/foundation/profile/ProfileManager.h"
#include "app/foundation/storage/AppFiles.h"
#include "app/scenes/HomeViews.h"
#include "app/shell/connection/BluetoothButton.h"
#include "app/shell/connection/BluetoothManager.h"
#include "app/shell/connection/BluetoothPopup.h"
#include "app/shell/home/HomeRobot.h"
#include "app/shell/home/MainPageManager.h"
#include "app/shell/views/ActiveOnBinding.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/graphics/Sprite.h"
#include "engine/scene/World.h"
#include "engine/ui/RectTransform.h"

namespace quor {

namespace home {

using Lumard::Binding::Data::BindingTarget;
using Lumard::Binding::Data::BindingTrigger;
using Lumard::Binding::Data::MultiBindingTrigger;

// Wraps a single trigger in the multi-trigger type that the binding components take. The value is
// text whatever the property's type: flags are compared with "true" or "false", the page's section
// with its name. A misspelt path or value still compiles, so both must match the source exactly.
MultiBindingTrigger When(Lumard::Binding::IBindingNotify& source, const char* path, const std::string& value,
                         Compare compare) {
  MultiBindingTrigger condition;
  condition.triggers.emplace_back(BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(&source), path), value,
                                  compare);
  return condition;
}

// Each call adds one more switch component, so independent conditions can share one holder. The
// lists last only for the call; the loops turn their pointers into entries of the component's own
// fields.
void ShowWhen(engine::SceneObject& holder, MultiBindingTrigger condition,
              std::initializer_list<engine::SceneObject*> shown, std::initializer_list<engine::SceneObject*> hidden) {
  holder.AddComponent<ActiveOnBinding>([&](ActiveOnBinding& a) {
    a.fields.bindingTrigger = std::move(condition);
    for (engine::SceneObject* o : shown) a.fields.shownWhenTrue.emplace_back(o);
    for (engine::SceneObject* o : hidden) a.fields.shownWhenFalse.emplace_back(o);
  });
}

// No picture is set here: the binding names the current profile's icon id and ProfileIconImage
// follows it. Raycasts are off because in the top bar the icon lies on the profile button and must
// not take its clicks.
void SignedInIcon(const HomeManagers& m, engine::SceneObject& o) {
  o.AddComponent<engine::Image>([](engine::Image& i) {
    i.PreserveAspect(true);
    i.RaycastTarget(false);
  });
  o.AddComponent<ProfileIconImage>([&](ProfileIconImage& v) {
    v.binding.bindingTarget =
        BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(&m.profiles), "CurrentProfile.ProfileIconId");
  });
}

// The label starts empty and the binding fills it in. It is returned so that a caller can still
// adjust the layout, as the top bar does when it aligns the name left.
engine::RichTextLabel& SignedInName(const HomeManagers& m, engine::SceneObject& o, float size) {
  auto& label = ui::Label(o, "", size, kWhite);
  // A name shows as typed: its tags are no markup.
  label.RichText(false);
  o.AddComponent<Lumard::Binding::BindingBehaviours::BoundStyledText>([&](auto& v) {
    v.binding.bindingTarget =
        BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(&m.profiles), "CurrentProfile.Name");
    v.binding.emptyOnNull = true;
  });
  return label;
}

// The child's name "Panel" is part of the contract: BuildPageOverlays finds it by that name and
// dereferences the result at once, so rename both together.
engine::SceneObject& PopupCover(ui::Pictures& pictures, const char* name, engine::Transform& canvas,
                                engine::Vector2 min, engine::Vector2 max) {
  auto& cover = ui::Box(name, canvas, {0, 0}, {1, 1});
  cover.AddComponent<engine::Image>([](engine::Image& i) { i.Color(kCover); });
  pictures.Panel(ui::Box("Panel", cover.GetTransform(), min, max), kCard);
  return cover;
}

}  // namespace home

namespace {

using namespace home;  // NOLINT(google-build-using-namespace): the home page's own view helpers

// Scene indexes of the feature scenes, in the order of the scene list.
enum SceneIndex {
  // These values travel as plain ints through the card listeners into ChangeScene and
  // ChangeSceneToGames, so a reordered scene list needs the same change here; the compiler would
  // not notice a mismatch.
  kMirroring = 1,
  kDance = 2,
  kGestures = 3,
  kCoding = 4,
  kRealTime = 5,
  kBoxing = 6,
  kGolf = 7,
  kBasket = 8
};

// A menu card: a rounded button with a picture and a name that opens a feature scene or a section.
engine::Button& Card(ui::Pictures& pictures, const char* name, engine::Transform& parent, engine::Vector2 min,
                     engine::Vector2 max, const char* text, engine::Color color, const char* picture) {
  return ui::TextButton(pictures, name, parent, min, max, text, color, picture);
}

// A section's title line and its back button to the main menu.
void SectionHeader(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel, const char* title,
                   const char* backName) {
  ui::Label(ui::Box("Title", panel.GetTransform(), {0.2f, 0.82f}, {0.8f, 0.98f}), title, 72, kWhite);
  auto& back = ui::TextButton(pictures, backName, panel.GetTransform(), {0.03f, 0.84f}, {0.16f, 0.96f}, "Back", kGrey,
                              "arrow-left.png");
  // The cast picks the overload of SetSection that takes an int, and the section is converted to
  // int to match it.
  back.onClick.AddPersistentListener(m.page, static_cast<void (MainPageManager::*)(int)>(&MainPageManager::SetSection),
                                     static_cast<int>(MenuSections::Home));
}

// The signed-in profile (its icon and name; opens the profile page) and the connection button.
void BuildTopBar(const HomeManagers& m, ui::Pictures& pictures, engine::Transform& canvas, engine::SceneObject& views) {
  // The bar takes the top 13 percent of the canvas, about 140 of its 1080 reference units.
  // BuildHomeScreen gives the sections the other 87 percent, so the two fractions must stay in
  // step.
  auto& bar = ui::Box("Top bar", canvas, {0, 0.87f}, {1, 1});
  auto& profile = ui::Box("Profile button", bar.GetTransform(), {0.015f, 0.12f}, {0.3f, 0.88f});
  pictures.Panel(profile, kCard);
  auto& profileButton = profile.AddComponent<engine::Button>();
  profileButton.onClick.AddPersistentListener(m.page,
                                              static_cast<void (MainPageManager::*)(int)>(&MainPageManager::SetSection),
                                              static_cast<int>(MenuSections::ProfilePage));
  SignedInIcon(m, ui::Box("Profile icon", profile.GetTransform(), {0.03f, 0.1f}, {0.23f, 0.9f}));
  SignedInName(m, ui::Box("Profile name", profile.GetTransform(), {0.27f, 0}, {0.97f, 1}), 48)
      .HorizontalAlignment(engine::HorizontalAlignment::Left);
  // Hiding the button object also hides the icon and the name, which are its children.
  ShowWhen(views, When(m.profiles, "ShowProfileButton", "true"), {&profile});

  ui::Label(ui::Box("App name", bar.GetTransform(), {0.4f, 0}, {0.6f, 1}), "<b>Quor</b>", 84, kWhite);

  // The button sits on the parent and the two faces are its children, so one listener serves both
  // states. The switch below shows one face and hides the other from the same condition.
  auto& link = ui::Box("Link button", bar.GetTransform(), {0.7f, 0.12f}, {0.985f, 0.88f});
  auto& linkButton = link.AddComponent<engine::Button>();
  linkButton.onClick.AddPersistentListener(m.connectionButton, &BluetoothButton::Clicked);
  auto& on = ui::Box("Connected face", link.GetTransform(), {0, 0}, {1, 1});
  pictures.Panel(on, kGreen);
  pictures.Add(ui::Box("Mark", on.GetTransform(), {0.03f, 0.12f}, {0.2f, 0.88f}), "link.png", kWhite);
  ui::Label(ui::Box("Label", on.GetTransform(), {0.2f, 0}, {0.97f, 1}), "Robot connected", 40, kWhite);
  auto& off = ui::Box("Disconnected face", link.GetTransform(), {0, 0}, {1, 1});
  pictures.Panel(off, kGrey);
  pictures.Add(ui::Box("Mark", off.GetTransform(), {0.03f, 0.12f}, {0.2f, 0.88f}), "link.png", kSoft);
  ui::Label(ui::Box("Label", off.GetTransform(), {0.2f, 0}, {0.97f, 1}), "Connect the robot", 40, kWhite);
  ShowWhen(views, When(m.connectionButton, "IsConnected", "true"), {&on}, {&off});
}

// Fires `status` on the avatar whenever `condition` turns true.
void StatusOn(engine::SceneObject& avatar, HomeRobot& robot, MultiBindingTrigger condition, int status) {
  avatar.AddComponent<Lumard::Binding::BindingTriggeredAction>([&](Lumard::Binding::BindingTriggeredAction& a) {
    a.fields.bindingTrigger = std::move(condition);
    a.fields.triggerOnlyOnTrue = true;
    a.fields.onBindingTriggered.AddPersistentListener(robot, &HomeRobot::SetStatus, status);
  });
}

// The robot avatar: its parts as the animator file names them, sleeping while the robot is
// disconnected, looking round while it is searched for and cheerful once connected.
void BuildAvatar(const HomeManagers& m, engine::Transform& parent) {
  auto& frame = ui::Box("Avatar frame", parent, {0.03f, 0.08f}, {0.42f, 0.92f});
  // The scale sits on the frame, so everything below it is laid out in smaller units: the avatar's
  // 120 by 150 appears as 384 by 480 canvas units. This one number resizes the robot without
  // touching its parts.
  frame.GetTransform().LocalScale({3.2f, 3.2f, 1});
  auto& avatar = engine::CurrentWorld().CreateObject<engine::RectTransform>("Robot avatar", &frame.GetTransform());
  static_cast<engine::RectTransform&>(avatar.GetTransform()).SizeDelta({120, 150});
  // A clear image makes the whole avatar a tap target.
  avatar.AddComponent<engine::Image>([](engine::Image& i) { i.Color({1, 1, 1, 0}); });
  avatar.AddComponent<engine::Animator>(
      [](engine::Animator& a) { a.LoadController(AppFiles::AssetsFolder() / "Animators" / "HomeRobot.json"); });
  auto& robot = avatar.AddComponent<HomeRobot>();

  engine::AssetImages parts(AppFiles::AssetsFolder() / "Animators");
  // Makes one part, placed by its pivot under its parent. Parts nest: the head carries the antenna
  // and the eyes, and the body carries the head and both arms, so moving a parent moves what hangs
  // on it.
  auto part = [&](const char* name, engine::Transform& under, const char* file, engine::Vector2 position,
                  engine::Vector2 size, engine::Vector2 pivot) -> engine::SceneObject& {
    auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(name, &under);
    auto& rect = static_cast<engine::RectTransform&>(o.GetTransform());
    rect.Pivot(pivot);
    rect.AnchoredPosition(position);
    rect.SizeDelta(size);
    std::shared_ptr<engine::Sprite> sprite;
    // An unreadable picture costs only that picture: the error is logged, the sprite stays null
    // and the object is still made, so its children have a parent and its name stays in the tree
    // for the animator.
    try {
      sprite = engine::Sprite::FromTexture(parts.Get(file, "the home robot"), {}, file);
    } catch (const std::exception& e) {
      engine::Log::Error("The home robot's picture {} cannot be read: {}", file, e.what());
    }
    o.AddComponent<engine::Image>([&](engine::Image& i) {
      i.Sprite(sprite);
      i.RaycastTarget(false);
    });
    return o;
  };
  auto& body = part("Body", avatar.GetTransform(), "robot-body.png", {0, -30}, {64, 72}, {0.5f, 0.5f});
  // Pivots mark the joints. An arm's pivot is the middle of its top edge, so it hangs from y 22
  // down to -26 and turns about the shoulder; the right arm mirrors the left by the sign of x. The
  // antenna turns about its foot in the same way.
  part("LeftArm", body.GetTransform(), "robot-arm.png", {-40, 22}, {20, 48}, {0.5f, 1});
  part("RightArm", body.GetTransform(), "robot-arm.png", {40, 22}, {20, 48}, {0.5f, 1});
  auto& head = part("Head", body.GetTransform(), "robot-head.png", {0, 58}, {80, 56}, {0.5f, 0.5f});
  part("Antenna", head.GetTransform(), "robot-antenna.png", {0, 26}, {12, 28}, {0.5f, 0});
  part("Eyes", head.GetTransform(), "eyes-open.png", {0, 0}, {48, 16}, {0.5f, 0.5f});

  // Losing the connection gives 0, a search gives 1 and success gives 3. A failed search need not
  // change IsConnected, so the first rule may not fire again; without the Failed rule the avatar
  // could then stay at 1.
  StatusOn(avatar, robot, When(m.bluetooth, "IsConnected", "false"), 0);
  StatusOn(avatar, robot, When(m.connection, "Status", "Searching"), 1);
  StatusOn(avatar, robot, When(m.connection, "Status", "Failed"), 0);
  StatusOn(avatar, robot, When(m.bluetooth, "IsConnected", "true"), 3);
}

// The main menu: the avatar and a card per feature.
void BuildMenu(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel) {
  engine::Transform& p = panel.GetTransform();
  BuildAvatar(m, p);
  ui::Label(ui::Box("Greeting", p, {0.45f, 0.82f}, {0.97f, 0.97f}), "What shall we do today?", 60, kSoft);
  // This helper wires a card that switches the panel within the page; the next one wires a card
  // that leaves for a feature scene.
  auto section = [&](engine::Button& b, MenuSections s) {
    b.onClick.AddPersistentListener(m.page, static_cast<void (MainPageManager::*)(int)>(&MainPageManager::SetSection),
                                    static_cast<int>(s));
  };
  auto scene = [&](engine::Button& b, int index) {
    b.onClick.AddPersistentListener(m.page, &MainPageManager::ChangeScene, index);
  };
  // The cards form two columns and three rows to the right of the avatar frame, which ends at
  // 0.42. Each is 0.25 wide and 0.23 high with gaps of 0.02, so the second column starts at 0.45 +
  // 0.25 + 0.02 = 0.72.
  section(Card(pictures, "Real time card", p, {0.45f, 0.55f}, {0.7f, 0.78f}, "Real time", kBlue, "real-time.png"),
          MenuSections::RealTimeSelection);
  scene(Card(pictures, "Coding card", p, {0.72f, 0.55f}, {0.97f, 0.78f}, "Coding", kPurple, "coding.png"), kCoding);
  scene(Card(pictures, "Dance card", p, {0.45f, 0.3f}, {0.7f, 0.53f}, "Dance", kOrange, "dance.png"), kDance);
  section(Card(pictures, "Games card", p, {0.72f, 0.3f}, {0.97f, 0.53f}, "Games", kGreen, "games.png"),
          MenuSections::GamesSelection);
  section(Card(pictures, "Calibration card", p, {0.45f, 0.05f}, {0.7f, 0.28f}, "Calibrate", kGrey, "calibration.png"),
          MenuSections::Calibration);
  auto& info = Card(pictures, "Info card", p, {0.72f, 0.05f}, {0.97f, 0.28f}, "About", kGrey, "profile.png");
  // Passing true raises the flag that the information overlay is bound to; its Close button passes
  // false through the same overload.
  info.onClick.AddPersistentListener(m.page, static_cast<void (MainPageManager::*)(bool)>(&MainPageManager::ShowInfo),
                                     true);
}

// One card of a choice section: its object's name, text, colour and scene index.
struct ChoiceCard {
  const char* name;
  const char* text;
  engine::Color color;
  int scene;
};

// A section of three cards in a row under its header; each card passes its scene to `open`.
void BuildChoiceSection(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel, const char* title,
                        const char* backName, const ChoiceCard (&cards)[3], const char* picture,
                        void (MainPageManager::*open)(int)) {
  SectionHeader(m, pictures, panel, title, backName);
  // Cards 0.28 wide at a step of 0.31 start at 0.05, 0.36 and 0.67. The last ends at 0.95, so both
  // side margins are 0.05. The array parameter accepts exactly three entries, so another count
  // fails to compile.
  float left = 0.05f;
  for (const ChoiceCard& c : cards) {
    Card(pictures, c.name, panel.GetTransform(), {left, 0.3f}, {left + 0.28f, 0.6f}, c.text, c.color, picture)
        .onClick.AddPersistentListener(m.page, open, c.scene);
    left += 0.31f;
  }
}

// The real-time choices: driving, mirroring and recording gestures.
void BuildRealTimeSection(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel) {
  const ChoiceCard cards[] = {{"Drive card", "Drive", kBlue, kRealTime},
                              {"Mirror card", "Mirror me", kPurple, kMirroring},
                              {"Gestures card", "Gestures", kOrange, kGestures}};
  BuildChoiceSection(m, pictures, panel, "Real time", "Real time back", cards, "real-time.png",
                     &MainPageManager::ChangeScene);
}

// The games: each opens only while the robot is connected, else the connection popup opens.
void BuildGamesSection(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel) {
  const ChoiceCard cards[] = {{"Boxing card", "Boxing", kRed, kBoxing},
                              {"Golf card", "Golf", kGreen, kGolf},
                              {"Basket card", "Basket", kOrange, kBasket}};
  BuildChoiceSection(m, pictures, panel, "Games", "Games back", cards, "games.png",
                     &MainPageManager::ChangeSceneToGames);
  ui::Label(ui::Box("Games note", panel.GetTransform(), {0.1f, 0.1f}, {0.9f, 0.22f}),
            "The games play with the robot: connect it first.", 40, kSoft);
}

// The page's information panel and the cover shown while a feature scene loads.
void BuildPageOverlays(const HomeManagers& m, ui::Pictures& pictures, engine::Transform& canvas,
                       engine::SceneObject& views) {
  auto& info = PopupCover(pictures, "Info overlay", canvas, {0.25f, 0.2f}, {0.75f, 0.8f});
  engine::Transform& panel = *info.GetTransform().Find("Panel");
  ui::Label(ui::Box("Title", panel, {0.05f, 0.78f}, {0.95f, 0.95f}), "About Quor", 64, kWhite);
  ui::Label(ui::Box("Text", panel, {0.08f, 0.3f}, {0.92f, 0.76f}),
            "Quor drives your robot: play with it in real time, teach it moves in block programs, dance with it and "
            "challenge it at games. Connect the robot with the button at the top right.",
            40, kSoft)
      .WordWrapping(true);
  ui::TextButton(pictures, "Info close", panel, {0.35f, 0.06f}, {0.65f, 0.22f}, "Close", kBlue)
      .onClick.AddPersistentListener(m.page, static_cast<void (MainPageManager::*)(bool)>(&MainPageManager::ShowInfo),
                                     false);
  ShowWhen(views, When(m.page, "ShowInfo", "true"), {&info});

  // This cover carries a text but no panel, so it is built directly and not with PopupCover. It
  // fills the whole canvas, the top bar included.
  auto& loading = ui::Box("Loading overlay", canvas, {0, 0}, {1, 1});
  loading.AddComponent<engine::Image>([](engine::Image& i) { i.Color(kCover); });
  ui::FillLabel("Loading text", loading.GetTransform(), "Loading…", 72, kWhite);
  ShowWhen(views, When(m.page, "IsLoading", "true"), {&loading});
}

}  // namespace

void BuildHomeScreen(const HomeManagers& m) {
  engine::Transform& canvas = ui::BuildCanvas("Home canvas", {1920, 1080});
  ui::Pictures pictures;
  // The switches sit on one object that stays active, so they follow their managers while the
  // objects they switch are hidden.
  auto& views = engine::CreateObject("Home views");

  BuildTopBar(m, pictures, canvas, views);
  auto& sections = ui::Box("Sections", canvas, {0, 0}, {1, 0.87f});
  // Each panel shows while the page shows its section (compared by the section's name).
  auto section = [&](const char* name, const char* shownSection) -> engine::SceneObject& {
    auto& panel = ui::Box(name, sections.GetTransform(), {0, 0}, {1, 1});
    // The match is on the full text, so "Profile" does not also show the panel for "ProfilePage".
    // The panels all fill the same area, so two of them must not share a section name.
    ShowWhen(views, When(m.page, "CurrentSection", shownSection), {&panel});
    return panel;
  };
  BuildMenu(m, pictures, section("Home section", "Home"));
  BuildRealTimeSection(m, pictures, section("Real time section", "RealTimeSelection"));
  BuildGamesSection(m, pictures, section("Games section", "GamesSelection"));
  BuildCalibrationSection(m, pictures, section("Calibration section", "Calibration"), views);
  BuildProfileSection(m, pictures, section("Profile section", "Profile"), views);
  BuildProfilePage(m, pictures, section("Profile page section", "ProfilePage"));

  // Overlays come last and sit on the canvas itself, not under Sections, so they lie above both
  // the sections and the top bar. Their order here is also their stacking: a later one covers an
  // earlier one.
  BuildPageOverlays(m, pictures, canvas, views);
  BuildConnectionPopup(m, pictures, canvas, views);
  BuildPagePopup(m, pictures, canvas, views);
  BuildWelcomePopup(m, pictures, canvas, views);
}

}  // namespace quor
