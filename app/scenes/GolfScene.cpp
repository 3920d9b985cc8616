/*
 * Assembles the whole golf game in code: first the light, the courses and the player, then the
 * canvas with its panels, the managers and the popup. Later parts take references to earlier ones,
 * which fixes the order: courses before the ball, the course picker before the game manager, the
 * game manager before the in-course controls. State reaches the screen through bindings on named
 * properties, presses go back as listeners on the managers and the ball, and switches gathered on
 * one object decide which panel shows.
 */
#include "app/scenes/GolfScene.h"

#include <string>
#include <vector>

#include "app/foundation/localization/LocalizeStyledText.h"
#include "app/games/BindableGamesPopupManager.h"
#include "app/games/basket/BasketHoldButton.h"
#include "app/games/golf/ButtonAlphaToggler.h"
#include "app/games/golf/GolfBallManager.h"
#include "app/games/golf/GolfCourseData.h"
#include "app/games/golf/GolfCourses.h"
#include "app/games/golf/GolfCoursesScoreManager.h"
#include "app/games/golf/GolfDirectionalArrowController.h"
#include "app/games/golf/GolfGameManager.h"
#include "app/games/golf/GolfMainCameraManager.h"
#include "app/games/golf/GolfManager.h"
#include "app/games/golf/GolfRobot.h"
#include "app/games/golf/GolfSFXManager.h"
#include "app/games/golf/GolfStokesLeftController.h"
#include "app/games/golf/HandlePowerControl.h"
#include "app/scenes/GamesPopupView.h"
#include "app/scenes/HomeViews.h"
#include "app/scenes/UiParts.h"
#include "app/shell/profile/IconRingArrows.h"
#include "engine/audio/AudioClip.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render3d/Camera.h"
#include "engine/render3d/Light.h"
#include "engine/render3d/MeshFilter.h"
#include "engine/render3d/MeshPrimitives.h"
#include "engine/render3d/MeshRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SnapScrollList.h"

namespace quor {

namespace {

// Sizes in canvas units. A step of 230 between icons 200 wide leaves gaps of 30, and a list 1500
// wide shows about six and a half steps at once.
constexpr float kIconSide = 200;
constexpr float kIconStep = 230;
constexpr float kListWidth = 1500;
constexpr float kListHeight = 280;

// A mesh of `color` on `o`.
void Paint(engine::SceneObject& o, std::shared_ptr<engine::Mesh> mesh, engine::Color color) {
  // The mesh handle is moved into the filter, so the parameter is empty after this call.
  o.AddComponent<engine::MeshFilter>([&](engine::MeshFilter& f) { f.SharedMesh(std::move(mesh)); });
  o.AddComponent<engine::MeshRenderer>().GetMaterial().SetColor("_Color", color);
}

// An object with a plain 3D transform, placed relative to its parent, so that it moves and turns
// with it.
engine::SceneObject& Child(const char* name, engine::Transform& parent, engine::Vector3 localPosition) {
  auto& o = engine::CurrentWorld().CreateObject<engine::Transform>(name, &parent);
  o.GetTransform().LocalPosition(localPosition);
  return o;
}

// A label showing the text of a localization key in the device's language.
engine::RichTextLabel& KeyText(engine::SceneObject& o, const char* key, float size) {
  engine::RichTextLabel& label = ui::Label(o, "", size, home::kWhite);
  o.AddComponent<LocalizeStyledText>([key](LocalizeStyledText& l) { l.fields.localizationKey = key; });
  return label;
}

// A button whose caption is a localization key.
engine::Button& KeyButton(ui::Pictures& pictures, const char* name, engine::Transform& parent, engine::Vector2 min,
                          engine::Vector2 max, const char* key, engine::Color color) {
  // The button's own caption is left empty; a localized label stretched over the button takes its
  // place.
  engine::Button& button = ui::TextButton(pictures, name, parent, min, max, "", color);
  KeyText(ui::Box("Caption", button.GetTransform(), {0, 0}, {1, 1}), key, 48);
  return button;
}

// A control that acts while held, with a caption.
BasketHoldButton& HoldButton(ui::Pictures& pictures, const char* name, engine::Transform& parent, engine::Vector2 min,
                             engine::Vector2 max, const char* caption, engine::Color color) {
  // Unlike an engine button with its single click, the returned control has separate press and
  // release events, which the caller connects.
  auto& o = ui::Box(name, parent, min, max);
  pictures.Panel(o, color);
  ui::FillLabel("Caption", o.GetTransform(), caption, 48, home::kWhite);
  return o.AddComponent<BasketHoldButton>();
}

// The ball at course 1's start, its camera pivot with the camera behind it and the aim arrow, and
// the avatar beside it.
struct Player {
  // Plain pointers that own nothing; the objects belong to the world. The pivot is handed out only
  // so that the aim arrow can be found under it later.
  GolfBallManager* ball;
  GolfRobot* robot;
  engine::Transform* pivot;
};

// Camera, aim arrow and avatar are children of one pivot, so turning the pivot turns all three
// together. The ball is a separate object and not a child, so its physics does not drag them
// along. The camera comes before the ball because the ball keeps a reference to it.
Player BuildPlayer(const GolfCourses::Built& courses) {
  auto& pivotObject = engine::CreateObject("Golf camera pivot");
  engine::Transform& pivot = pivotObject.GetTransform();
  // The camera sits 1.5 above and 2.1 behind the pivot and looks down by 30 degrees. Its line of
  // sight comes down to the pivot's height after 1.5 / tan 30°, about 2.6, which is roughly 0.5
  // ahead of the pivot.
  auto& cameraObject = Child("Golf camera", pivot, {0, 1.5f, -2.1f});
  cameraObject.GetTransform().LocalRotation(engine::Quaternion::Euler(30, 0, 0));
  cameraObject.AddComponent<engine::Camera>([](engine::Camera& c) { c.BackgroundColor({0.55f, 0.78f, 0.95f, 1}); });
  auto& camera = cameraObject.AddComponent<GolfMainCameraManager>();
  auto& arrow = Child("Aim arrow", pivot, {0, 0, 0});
  arrow.AddComponent<GolfDirectionalArrowController>();
  // The visible shaft is a child of its own, so that it can be hidden while the ball moves and the
  // arrow object with its controller stays active.
  Paint(Child("Aim arrow shaft", arrow.GetTransform(), {0, -0.07f, 0.5f}),
        engine::MeshPrimitives::Box({0.04f, 0.01f, 1}), {1, 0.95f, 0.3f, 1});

  // Created before the robot component, which receives it as its debug pivot.
  auto& swing = Child("Swing spot", pivot, {-0.3f, -0.1f, -0.05f});
  auto& avatar = Child("Golf avatar", pivot, {-0.25f, -0.1f, 0.125f});
  Paint(Child("Avatar body", avatar.GetTransform(), {0, 0.3f, 0}), engine::MeshPrimitives::Capsule(0.1f, 0.45f),
        {0.3f, 0.6f, 0.95f, 1});
  auto& robot = avatar.AddComponent<GolfRobot>([&](GolfRobot& r) { r.fields.debugPivot = &swing; });

  auto& ballObject = engine::CreateObject("Golf ball");
  ballObject.Tag("golfBall");
  ballObject.Layer(GolfBallManager::kPlayLayer);
  // Needs at least one spawn point, since taking the front of an empty list is undefined. The ball
  // starts 0.3 above the first one.
  ballObject.GetTransform().Position(courses.spawns.front()->GetTransform().Position() + engine::Vector3{0, 0.3f, 0});
  Paint(ballObject, engine::MeshPrimitives::Sphere(GolfCourses::kBallRadius), {0.97f, 0.97f, 0.97f, 1});
  // The same radius as the mesh above, so the drawn ball and the colliding ball match; change both
  // through the constant.
  ballObject.AddComponent<engine::SphereCollider>(
      [](engine::SphereCollider& c) { c.Radius(GolfCourses::kBallRadius); });
  // Drag stands for the grass: a full shot runs about five metres.
  ballObject.AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) {
    r.Drag(1.2f);
    r.AngularDrag(1.2f);
  });
  auto& ball = ballObject.AddComponent<GolfBallManager>([&](GolfBallManager& b) {
    b.fields.golfCamera = &camera;
    // Belongs together with the drag above: more force or less drag makes a full shot run further.
    b.fields.appliedForce = 8;
    b.fields.chargeSpeed = 0.8f;
    b.fields.rotationSpeed = 60;
  });
  return {&ball, &robot, &pivot};
}

// The course picker: ten course icons on a snap-scrolling list with arrows, the selected course's
// record and the play button, shown while the course can be played.
GolfCoursesScoreManager& BuildCourseList(ui::Pictures& pictures, engine::SceneObject& panel, engine::SceneObject& views,
                                         GolfManager& shell) {
  engine::Transform& p = panel.GetTransform();
  KeyText(ui::Box("Title", p, {0.1f, 0.8f}, {0.9f, 0.95f}), "golf.levels.title", 72);
  // Both anchors lie on the panel's centre, so SizeDelta below is the list's full size and not an
  // addition to a stretched one.
  auto& view = ui::Box("Course ring", p, {0.5f, 0.5f}, {0.5f, 0.5f});
  auto& viewRect = static_cast<engine::RectTransform&>(view.GetTransform());
  viewRect.AnchoredPosition({0, 60});
  viewRect.SizeDelta({kListWidth, kListHeight});
  // Clips the icons that lie outside the visible part of the list.
  view.AddComponent<engine::RectMask2D>();
  // Empty space at both ends, (1500 - 200) / 2 = 650, so that the first and the last icon can be
  // scrolled to the middle as well.
  const float pad = (kListWidth - kIconSide) / 2;
  auto& content = ui::Box("Course ring content", view.GetTransform(), {0, 0.5f}, {0, 0.5f});
  auto& contentRect = static_cast<engine::RectTransform&>(content.GetTransform());
  // With the pivot on the left edge, an anchored position of zero lines the content's left edge up
  // with that of the view.
  contentRect.Pivot({0, 0.5f});
  // For ten courses this is 2 * 650 + 230 * 9 + 200 = 3570. The content can then scroll by 3570 -
  // 1500 = 2070, exactly nine steps.
  contentRect.SizeDelta({2 * pad + kIconStep * (GolfCourses::kCount - 1) + kIconSide, kListHeight});
  std::vector<GolfCourseData*> icons;
  for (int i = 0; i < GolfCourses::kCount; ++i) {
    const std::string name = "Course icon " + std::to_string(i + 1);
    auto& item = ui::Box(name.c_str(), content.GetTransform(), {0, 0.5f}, {0, 0.5f});
    auto& itemRect = static_cast<engine::RectTransform&>(item.GetTransform());
    // The centre of icon i is at 750 + 230 * i. The first lies at 750, the middle of the view
    // before any scrolling, and the tenth at 2820, which is 750 short of the content's right end.
    itemRect.AnchoredPosition({pad + kIconSide / 2 + kIconStep * static_cast<float>(i), 0});
    itemRect.SizeDelta({kIconSide, kIconSide});
    pictures.Panel(item, home::kGreen);
    ui::FillLabel("Number", item.GetTransform(), std::to_string(i + 1), 96, home::kWhite);
    // Level numbers start at 1 while the loop starts at 0, so the first icon stands for level 1,
    // the same number it shows.
    auto& data = item.AddComponent<GolfCourseData>([i](GolfCourseData& d) { d.fields.levelIndex = i + 1; });
    icons.push_back(&data);
  }
  view.AddComponent<engine::ScrollRect>([&](engine::ScrollRect& s) {
    s.Content(&contentRect);
    s.Vertical(false);
  });
  auto& list = view.AddComponent<engine::SnapScrollList>();
  auto& picker = view.AddComponent<GolfCoursesScoreManager>([&](GolfCoursesScoreManager& c) {
    c.fields.scrollRect = &list;
    for (GolfCourseData* icon : icons) c.fields.icons.emplace_back(icon);
  });
  // The first two listeners are methods of the base class, so they are connected through a base
  // reference. The cast picks the SelectedIcon overload that takes the scene object. Selection is
  // registered first and the stroke lookup last; keep that order, since the lookup concerns the
  // selected course.
  IconsCarouselController& carousel = picker;
  list.onSelectionChanged.AddPersistentListener(
      carousel,
      static_cast<void (IconsCarouselController::*)(engine::SceneObject*)>(&IconsCarouselController::SelectedIcon));
  list.onSelectionChanged.AddPersistentListener(carousel, &IconsCarouselController::ManageScaled);
  list.onSelectionChanged.AddPersistentListener(picker, &GolfCoursesScoreManager::GetCourseStrokes);
  // The two arrow buttons do not touch the list themselves; they call this component, which works
  // on the picker as its carousel.
  auto& arrows = view.AddComponent<IconRingArrows>([&](IconRingArrows& a) { a.fields.carousel = &picker; });
  ui::TextButton(pictures, "Course previous", p, {0.02f, 0.45f}, {0.08f, 0.65f}, "<", home::kGrey)
      .onClick.AddPersistentListener(arrows, &IconRingArrows::Previous);
  ui::TextButton(pictures, "Course next", p, {0.92f, 0.45f}, {0.98f, 0.65f}, ">", home::kGrey)
      .onClick.AddPersistentListener(arrows, &IconRingArrows::Next);

  // The record of the selected course, hidden while it has none.
  auto& record = ui::Box("Course record", p, {0.3f, 0.2f}, {0.7f, 0.3f});
  KeyText(ui::Box("Record caption", record.GetTransform(), {0, 0}, {0.6f, 1}), "golf.levels.record", 48);
  BoundGameNumber(ui::Box("Record strokes", record.GetTransform(), {0.6f, 0}, {1, 1}), picker, "SelectedCourseStrokes",
                  "0", 56);
  // The property is compared with a text: a value of 3 shows the record box, 7 hides it.
  home::ShowWhen(views, home::When(picker, "SelectedCourseStrokes", "7", home::Compare::NotEquals), {&record});
  // No click listener is added here, because the game manager does not exist yet. BuildGolfScene
  // later finds this button by its name among the panel's children and connects it, so a change of
  // name or parent has to be made there too.
  auto& play = KeyButton(pictures, "Play course", p, {0.4f, 0.04f}, {0.6f, 0.17f}, "golf.levels.play", home::kOrange);
  home::ShowWhen(views, home::When(picker, "IsCoursePlayable", "true"), {&play.GetSceneObject()});
  ui::TextButton(pictures, "Levels back", p, {0.02f, 0.87f}, {0.1f, 0.97f}, "X", home::kGrey)
      .onClick.AddPersistentListener(shell, &GolfManager::GoBackButtonPressed);
  return picker;
}

// The course's interface: course and strokes, the power bar with its handle, the aim and shot
// controls, pause and back.
void BuildCourseHud(ui::Pictures& pictures, engine::SceneObject& panel, const Player& player, GolfGameManager& game,
                    GolfStokesLeftController& strokes, GolfManager& shell) {
  engine::Transform& p = panel.GetTransform();
  // The numbers come from two sources: the course from the game manager, the strokes from their
  // own controller. Both labels follow their property by name.
  BoundGameNumber(ui::Box("Course number", p, {0.38f, 0.88f}, {0.5f, 0.97f}), game, "CurrentCourse", "", 56);
  KeyText(ui::Box("Strokes caption", p, {0.5f, 0.88f}, {0.6f, 0.97f}), "golf.course.strokes", 44);
  BoundGameNumber(ui::Box("Strokes", p, {0.6f, 0.88f}, {0.66f, 0.97f}), strokes, "Strokes", "0", 56);
  ui::TextButton(pictures, "Course back", p, {0.02f, 0.87f}, {0.1f, 0.97f}, "X", home::kGrey)
      .onClick.AddPersistentListener(shell, &GolfManager::GoBackButtonPressed);
  ui::TextButton(pictures, "Pause", p, {0.9f, 0.87f}, {0.98f, 0.97f}, "II", home::kGrey)
      .onClick.AddPersistentListener(game, &GolfGameManager::SetGamePause);

  auto& bar = ui::Box("Power bar", p, {0.92f, 0.25f}, {0.95f, 0.8f});
  bar.AddComponent<engine::Image>([](engine::Image& i) {
    i.Color({0.15f, 0.17f, 0.24f, 0.9f});
    // The bar and its handle only display the power, so neither may catch touches.
    i.RaycastTarget(false);
  });
  // Anchored to the bar's bottom edge over its full width. The size below therefore makes the
  // handle 20 wider than the bar, about 78 against 58 on a canvas 1920 wide, and 16 high.
  auto& handle = ui::Box("Power handle", bar.GetTransform(), {0, 0}, {1, 0});
  auto& handleRect = static_cast<engine::RectTransform&>(handle.GetTransform());
  handleRect.SizeDelta({20, 16});
  handle.AddComponent<engine::Image>([](engine::Image& i) {
    i.Color(home::kOrange);
    i.RaycastTarget(false);
  });
  // Follows the ball's ThrowPower through its binding, so nothing here has to update the handle.
  handle.AddComponent<HandlePowerControl>([&](HandlePowerControl& h) {
    h.binding.bindingTarget.targetComponent = player.ball;
    h.binding.bindingTarget.targetProperty = "ThrowPower";
  });

  using SetDirection = void (GolfBallManager::*)(int);
  // Pressing passes the direction and letting go passes 0, so turning lasts as long as the hold:
  // "Aim left" sends -1 and then 0. The casts select the overload that takes an int.
  auto aim = [&](const char* name, engine::Vector2 min, engine::Vector2 max, const char* caption, int direction) {
    auto& button = HoldButton(pictures, name, p, min, max, caption, home::kBlue);
    button.fields.onPress.AddPersistentListener(
        *player.ball, static_cast<SetDirection>(&GolfBallManager::RotatingDirection), direction);
    button.fields.onRelease.AddPersistentListener(*player.ball,
                                                  static_cast<SetDirection>(&GolfBallManager::RotatingDirection), 0);
  };
  aim("Aim left", {0.03f, 0.04f}, {0.15f, 0.2f}, "<", -1);
  aim("Aim right", {0.17f, 0.04f}, {0.29f, 0.2f}, ">", 1);
  // Held, the power swings; let go, the put-back point is saved and the ball is hit.
  using SetFlag = void (GolfBallManager::*)(bool);
  auto& shot = HoldButton(pictures, "Charge and shoot", p, {0.76f, 0.04f}, {0.97f, 0.2f}, "", home::kOrange);
  KeyText(ui::Box("Shot caption", shot.GetTransform(), {0, 0}, {1, 1}), "golf.course.shot", 48);
  shot.fields.onPress.AddPersistentListener(*player.ball, static_cast<SetFlag>(&GolfBallManager::Charging), true);
  // Has to stay ahead of BallHit, since the position to return to is the one the ball had before
  // the shot.
  shot.fields.onRelease.AddPersistentListener(*player.ball, &GolfBallManager::SaveLastBallPosition);
  shot.fields.onRelease.AddPersistentListener(*player.ball, &GolfBallManager::BallHit);
}

}  // namespace

void BuildGolfScene() {
  // A sun high behind the first tee, so the greens are lit from above.
  auto& sun = engine::CreateObject("Light");
  sun.GetTransform().Rotation(engine::Quaternion::Euler(55, 30, 0));
  sun.AddComponent<engine::Light>();
  // Built before the player, because the ball is placed at the first spawn point; the same list
  // goes to the game manager further down.
  const GolfCourses::Built courses = GolfCourses::Build();
  const Player player = BuildPlayer(courses);
  engine::CreateObject("Golf sounds").AddComponent<GolfSFXManager>([](GolfSFXManager& m) {
    // Silent clips of the right lengths stand for the sounds until recorded ones ship.
    m.fields.golfBallWeakHit = engine::AudioClip::Make("golfBallWeakHit", 0.3);
    m.fields.golfBallStrongHit = engine::AudioClip::Make("golfBallStrongHit", 0.4);
    m.fields.golfBallTapIntoCup = engine::AudioClip::Make("golfBallTapIntoCup", 0.6);
    m.fields.golfBallHitObstacle = engine::AudioClip::Make("golfBallHitObstacle", 0.2);
    m.fields.golfGameLost = engine::AudioClip::Make("golfGameLost", 1.5);
    m.fields.golfGameWon = engine::AudioClip::Make("golfGameWon", 1.5);
  });

  ui::Pictures pictures;
  engine::Transform& canvas = ui::BuildCanvas("Golf canvas", {1920, 1080});
  // A filled canvas background would cover the 3D course, so it is switched off when the canvas
  // has one.
  if (engine::Transform* background = canvas.Find("Background")) background->GetSceneObject().SetActive(false);
  // Holds the switches for panels and controls. It is none of the objects they hide, so a hidden
  // panel never takes its own switch down with it.
  auto& views = engine::CreateObject("Golf views");
  auto& popup = engine::CreateObject("Games popup").AddComponent<BindableGamesPopupManager>();
  auto& shell = engine::CreateObject("Golf scene").AddComponent<GolfManager>([&](GolfManager& m) {
    m.fields.gamePopupManager = &popup;
  });
  auto& strokes = engine::CreateObject("Strokes").AddComponent<GolfStokesLeftController>();

  // Each panel shows while the shell shows its section (compared by the section's name).
  auto section = [&](const char* name, const char* shown) -> engine::SceneObject& {
    // Each panel fills the whole canvas, so they overlap. Only one shows at a time, because the
    // section property has one value and every panel is compared with a different name; the names
    // must match the section names exactly.
    auto& panel = ui::Box(name, canvas, {0, 0}, {1, 1});
    home::ShowWhen(views, home::When(shell, "CurrentGolfSection", shown), {&panel});
    return panel;
  };
  auto& menu = section("Golf menu", "GOLF_MENU");
  pictures.Panel(ui::Box("Menu backdrop", menu.GetTransform(), {0.3f, 0.15f}, {0.7f, 0.85f}), home::kCover);
  KeyText(ui::Box("Menu title", menu.GetTransform(), {0.3f, 0.68f}, {0.7f, 0.82f}), "golf.menu.title", 80);
  auto& levels = section("Golf levels", "GOLF_LEVELS");
  pictures.Panel(ui::Box("Levels backdrop", levels.GetTransform(), {0, 0}, {1, 1}), home::kCover, false);
  // Comes before the game manager, which takes the picker as its source of course scores.
  GolfCoursesScoreManager& picker = BuildCourseList(pictures, levels, views, shell);
  auto& game = engine::CreateObject("Golf game").AddComponent<GolfGameManager>([&](GolfGameManager& g) {
    g.fields.golfStokesLeftController = &strokes;
    g.fields.ball = player.ball;
    g.fields.robot = player.robot;
    g.fields.coursesScoreManager = &picker;
    g.fields.courseBallSpawnPosition = courses.spawns;
  });
  using ChangeSection = void (GolfManager::*)(GolfSection);
  // Only changes the section to the course list and starts nothing yet. The cast picks the
  // overload that takes a section.
  KeyButton(pictures, "Single course", menu.GetTransform(), {0.36f, 0.48f}, {0.64f, 0.6f}, "golf.menu.single",
            home::kBlue)
      .onClick.AddPersistentListener(shell, static_cast<ChangeSection>(&GolfManager::ChangeGolfSection),
                                     GolfSection::GOLF_LEVELS);
  // Skips the course list and goes straight to the game manager. The flag separates the two ways
  // in: true from this button, false from the play button of the course list.
  KeyButton(pictures, "Tournament", menu.GetTransform(), {0.36f, 0.32f}, {0.64f, 0.44f}, "golf.menu.tournament",
            home::kOrange)
      .onClick.AddPersistentListener(game, &GolfGameManager::CourseSelection, true);
  ui::TextButton(pictures, "Menu back", menu.GetTransform(), {0.02f, 0.87f}, {0.1f, 0.97f}, "X", home::kGrey)
      .onClick.AddPersistentListener(shell, &GolfManager::GoBackButtonPressed);
  // The play button starts the selected course.
  if (engine::Transform* play = levels.GetTransform().Find("Play course"))
    play->GetSceneObject().GetComponent<engine::Button>()->onClick.AddPersistentListener(
        game, &GolfGameManager::CourseSelection, false);
  auto& course = section("Golf course", "GOLF_COURSE");
  BuildCourseHud(pictures, course, player, game, strokes, shell);
  // The aim arrow shows while the ball waits for its shot.
  if (engine::Transform* shaft = player.pivot->Find("Aim arrow/Aim arrow shaft"))
    home::ShowWhen(views, home::When(*player.ball, "IsBallMoving", "false"), {&shaft->GetSceneObject()});

  // Added last, so the popup's cover is the canvas's last child and lies over the section panels.
  BuildGamesPopupView(pictures, popup, canvas, views);
}

}  // namespace quor
