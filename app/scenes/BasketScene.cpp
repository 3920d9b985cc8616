/*
 * Assembles the basket game in code: first the 3D court, avatar, ball and triggers, then the
 * canvas with its bar, labels and controls. Components are joined by pointers set as each one is
 * added, so an object has to exist before the one that refers to it. Touches go out through button
 * and hold events to the player, the game or the shell, and values come back to the bar and labels
 * through properties looked up by name. No hoop is made here; the game receives the function that
 * builds one.
 */
#include "app/scenes/BasketScene.h"

#include <memory>

#include "app/games/BindableGamesPopupManager.h"
#include "app/games/basket/BallOutOfBorderController.h"
#include "app/games/basket/BallTriggerController.h"
#include "app/games/basket/BasketCourtTrigger.h"
#include "app/games/basket/BasketGameManager.h"
#include "app/games/basket/BasketHoldButton.h"
#include "app/games/basket/BasketHoopController.h"
#include "app/games/basket/BasketKeyboardInput.h"
#include "app/games/basket/BasketLifeController.h"
#include "app/games/basket/BasketManager.h"
#include "app/games/basket/BasketPlayerManager.h"
#include "app/games/basket/BasketRobot.h"
#include "app/games/basket/BasketSFXManager.h"
#include "app/games/basket/BasketThrowRangeController.h"
#include "app/games/basket/BoundSlider.h"
#include "app/scenes/GamesPopupView.h"
#include "app/scenes/HomeViews.h"
#include "app/scenes/UiParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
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
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/Screen.h"

namespace quor {

namespace {

// Depths in front of the camera, which stands at the origin looking along +z.
constexpr float kAvatarDepth = 5;
// Height of the court's upper surface: its box is 0.2 thick and centred 0.1 lower, so it spans
// -3.2 to -3. Other heights are given relative to this.
constexpr float kCourtHeight = -3;

// A shape of `mesh` in `color` under `parent`.
engine::SceneObject& Shape(const char* name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                           engine::Color color, engine::Vector3 localPosition) {
  auto& o = engine::CurrentWorld().CreateObject<engine::Transform>(name, parent);
  o.GetTransform().LocalPosition(localPosition);
  // The mesh is moved out of the parameter here, so it must not be used after this line.
  o.AddComponent<engine::MeshFilter>([&](engine::MeshFilter& f) { f.SharedMesh(std::move(mesh)); });
  o.AddComponent<engine::MeshRenderer>().GetMaterial().SetColor("_Color", color);
  return o;
}

// One hoop: a board, the ring (second child, where the ball drops from) with the trigger that
// hears a basket, a post, and the particles of a basket.
engine::SceneObject& BuildHoop(engine::Transform* parent) {
  auto& hoop = engine::CurrentWorld().CreateObject<engine::Transform>("Hoop", parent);
  engine::Transform* h = &hoop.GetTransform();
  // Creation order fixes the child indices: Board is 0, Ring 1, Post 2. A new part belongs after
  // Ring, or the ball would drop from the wrong child.
  Shape("Board", h, engine::MeshPrimitives::Box({1.6f, 1.1f, 0.08f}), {0.95f, 0.95f, 0.98f, 1}, {0, 0.9f, 0});
  Shape("Ring", h, engine::MeshPrimitives::Cylinder(0.45f, 0.05f), {0.96f, 0.45f, 0.12f, 1}, {0, 0.3f, 0.5f});
  // The post is 3.3 tall and centred at -1.35, so it runs from -3 to 0.3 around the hoop's origin.
  // With the hoop at height 0 its foot meets the court at -3.
  Shape("Post", h, engine::MeshPrimitives::Box({0.12f, 3.3f, 0.12f}), {0.4f, 0.42f, 0.48f, 1}, {0, -1.35f, -0.1f});
  auto& burst = engine::CurrentWorld().CreateObject<engine::Transform>("Basket burst", h);
  // Same place as the ring, so the particles come out of it; move both together.
  burst.GetTransform().LocalPosition({0, 0.3f, 0.5f});
  burst.AddComponent<engine::ParticleSystem>();
  hoop.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
    // The trigger covers local heights -0.05 to 0.25, just beneath the ring at 0.3 and centred on
    // it in depth.
    c.Center({0, 0.1f, 0.5f});
    c.Size({0.7f, 0.3f, 0.7f});
    c.IsTrigger(true);
  });
  hoop.AddComponent<BasketHoopController>();
  return hoop;
}

// A held control with a caption between two corners of the canvas.
BasketHoldButton& HoldButton(ui::Pictures& pictures, const char* name, engine::Transform& canvas, engine::Vector2 min,
                             engine::Vector2 max, const char* caption, engine::Color color) {
  auto& o = ui::Box(name, canvas, min, max);
  pictures.Panel(o, color);
  ui::FillLabel("Caption", o.GetTransform(), caption, 44, home::kWhite);
  // The control comes back with no listeners; the caller has to add both the press and the
  // release.
  return o.AddComponent<BasketHoldButton>();
}

}  // namespace

void BuildBasketScene() {
  // The screen size is read once, and the markers below are computed from it in pixels.
  const float w = static_cast<float>(engine::Screen::Width());
  const float h = static_cast<float>(engine::Screen::Height());

  // The 3D court, seen from the origin.
  auto& cameraObject = engine::CreateObject("Basket camera");
  auto& camera = cameraObject.AddComponent<engine::Camera>([](engine::Camera& c) {
    c.BackgroundColor({0.1f, 0.13f, 0.2f, 1});
  });
  engine::CreateObject("Light").AddComponent<engine::Light>();
  auto& court = Shape("Court", nullptr, engine::MeshPrimitives::Box({30, 0.2f, 30}), {0.78f, 0.5f, 0.3f, 1},
                      {0, kCourtHeight - 0.1f, 14});
  // Repeats the size of the visible box, so the two have to be changed together for the ball to
  // meet the floor where it is seen.
  court.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) { c.Size({30, 0.2f, 30}); });
  auto& courtTrigger = engine::CreateObject("Court trigger");
  // A layer 0.3 thick lying on the court: centred at -2.85, it covers heights -3 to -2.7 over the
  // same 30 by 30 area.
  courtTrigger.GetTransform().Position({0, kCourtHeight + 0.15f, 14});
  courtTrigger.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
    c.Size({30, 0.3f, 30});
    c.IsTrigger(true);
  });
  courtTrigger.AddComponent<BasketCourtTrigger>();
  auto& spawnArea = engine::CreateObject("Hoops");

  // The screen markers of the court's ends (at the avatar's depth) and above the screen.
  auto& pointA = engine::CreateObject("Court end A");
  // These positions mix units: x and y are screen pixels, z is a depth in front of the camera. On
  // a 1920 by 1080 screen end A is at (288, 540) and end B at (1632, 540).
  pointA.GetTransform().Position({0.15f * w, 0.5f * h, kAvatarDepth});
  auto& pointB = engine::CreateObject("Court end B");
  pointB.GetTransform().Position({0.85f * w, 0.5f * h, kAvatarDepth});
  auto& above = engine::CreateObject("Above the screen");
  // A tenth of the screen height beyond the edge, 1188 on a screen 1080 high, so that the ball's
  // end point is out of view.
  above.GetTransform().Position({0.5f * w, 1.1f * h, 0});

  // The avatar with the ball's spawn point and the throw trigger around it, which move with it.
  auto& avatar = Shape("Avatar", nullptr, engine::MeshPrimitives::Capsule(0.4f, 1.6f), {0.3f, 0.6f, 0.95f, 1},
                       {0, kCourtHeight + 0.8f, kAvatarDepth});
  auto& player = avatar.AddComponent<BasketPlayerManager>([](BasketPlayerManager& p) { p.fields.chargeSpeed = 0.8f; });
  auto& robot = avatar.AddComponent<BasketRobot>();
  auto& spawn = engine::CurrentWorld().CreateObject<engine::Transform>("Ball spawn", &avatar.GetTransform());
  spawn.GetTransform().LocalPosition({0, 1.1f, 0.4f});
  spawn.AddComponent<engine::BoxCollider>([](engine::BoxCollider& c) {
    // The avatar's centre is at -2.2 and the spawn point 1.1 above it, so this trigger covers
    // heights -1.5 to -0.7.
    c.Size({0.8f, 0.8f, 0.8f});
    c.IsTrigger(true);
  });
  // Kinematic, so that physics does not pull the spawn point away from the avatar that carries it.
  spawn.AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) { r.IsKinematic(true); });
  // The ball waits at the avatar's side, below the throw trigger (the rise starts on entering it) and
  // above the court trigger (a ball resting in it at the start would sound a miss), until a throw
  // puts it into the trigger.
  auto& ball = Shape("Ball", nullptr, engine::MeshPrimitives::Sphere(0.25f), {0.95f, 0.5f, 0.1f, 1},
                     {0.7f, kCourtHeight + 1, kAvatarDepth});
  ball.Tag("BasketBall");
  // Centred at -2 with this radius, the ball covers heights -2.25 to -1.75. That clears the court
  // trigger, which ends at -2.7, and the throw trigger, which begins at -1.5; a new radius or
  // start height has to keep both gaps.
  ball.AddComponent<engine::SphereCollider>([](engine::SphereCollider& c) { c.Radius(0.25f); });
  // With gravity on, the ball would fall from its waiting place into the court trigger before any
  // throw.
  auto& body = ball.AddComponent<engine::Rigidbody>([](engine::Rigidbody& r) { r.UseGravity(false); });
  auto& flight =
      engine::CreateObject("Ball flight").AddComponent<BallOutOfBorderController>([&](BallOutOfBorderController& f) {
        f.fields.ballSpawnPoint = &spawn;
        f.fields.animationBall = &ball;
        f.fields.ballRigidbody = &body;
        f.fields.playerCamera = &camera;
        f.fields.screenOutsideBallEnd = &above;
      });
  // The flight needs the spawn point and this trigger needs the flight, so the trigger component
  // is added to the spawn point only now, after both exist.
  spawn.AddComponent<BallTriggerController>([&](BallTriggerController& t) { t.fields.ballAnimation = &flight; });
  auto& lives = engine::CreateObject("Lives").AddComponent<BasketLifeController>();
  engine::CreateObject("Basket sounds").AddComponent<BasketSFXManager>([](BasketSFXManager& m) {
    // Silent clips of the right lengths stand for the sounds until recorded ones ship.
    m.fields.basketMissed = engine::AudioClip::Make("basketMissed", 0.6);
    m.fields.basketHit = engine::AudioClip::Make("basketHit", 0.8);
    m.fields.fastSwingThrow = engine::AudioClip::Make("fastSwingThrow", 0.4);
  });

  // The interface over the court.
  ui::Pictures pictures;
  engine::Transform& canvas = ui::BuildCanvas("Basket canvas", {1920, 1080});
  // The canvas lies over the 3D picture, and a background left on would cover the court.
  if (engine::Transform* background = canvas.Find("Background")) background->GetSceneObject().SetActive(false);
  auto& views = engine::CreateObject("Basket views");
  auto& popup = engine::CreateObject("Games popup").AddComponent<BindableGamesPopupManager>();
  auto& shell = engine::CreateObject("Basket scene").AddComponent<BasketManager>([&](BasketManager& m) {
    m.fields.gamesPopupManager = &popup;
  });

  // The power bar on the right: the fill follows the power, the band shows the window.
  auto& bar = ui::Box("Power bar", canvas, {0.9f, 0.25f}, {0.94f, 0.8f});
  bar.AddComponent<engine::Image>([](engine::Image& i) {
    i.Color({0.15f, 0.17f, 0.24f, 0.9f});
    // The bar, its fill and its band all ignore touches, so they cannot take input meant for a
    // control.
    i.RaycastTarget(false);
  });
  // The rect spans the whole bar at all times; only the filled part of the picture changes,
  // starting from 0.
  auto& fill = ui::Box("Power", bar.GetTransform(), {0, 0}, {1, 1});
  fill.AddComponent<engine::Image>([](engine::Image& i) {
    i.Color({0.96f, 0.56f, 0.18f, 1});
    i.Type(engine::ImageType::Filled);
    i.FillMethod(engine::FillMethod::Vertical);
    i.FillAmount(0);
    i.RaycastTarget(false);
  });
  fill.AddComponent<BoundSlider>([&](BoundSlider& s) {
    s.binding.bindingTarget.targetComponent = &player;
    // The property is found by this text, which the compiler does not check: renaming it in the
    // player means changing it here too.
    s.binding.bindingTarget.targetProperty = "ThrowPower";
  });
  // Both anchors are on the upper edge, so this rect has no height. It serves as a position mark
  // for the range controller, not as a picture.
  auto& top = ui::Box("Top of the bar", bar.GetTransform(), {0, 1}, {1, 1});
  // Both anchors are on the lower edge, so the band starts without height and shows nothing until
  // it is given an extent.
  auto& band = ui::Box("Power window", bar.GetTransform(), {0, 0}, {1, 0});
  band.AddComponent<engine::Image>([](engine::Image& i) {
    i.Color({0.18f, 0.68f, 0.45f, 0.55f});
    i.RaycastTarget(false);
  });
  auto& range = band.AddComponent<BasketThrowRangeController>(
      [&](BasketThrowRangeController& r) { r.fields.topValidPower = &top; });

  // Made after the other parts of play because it points to nearly all of them.
  auto& game = engine::CreateObject("Basket game").AddComponent<BasketGameManager>([&](BasketGameManager& g) {
    g.fields.basketManager = &shell;
    g.fields.ballAnimation = &flight;
    g.fields.player = &player;
    g.fields.lifeController = &lives;
    g.fields.validThrowPowerRange = &range;
    g.fields.robotAnimationController = &robot;
    g.fields.basketCamera = &camera;
    g.fields.spawnArea = &spawnArea;
    g.fields.pointA = &pointA;
    g.fields.pointB = &pointB;
    // Passed as a function: each call makes a fresh hoop under the parent it is given, so the game
    // decides when and where hoops appear.
    g.fields.hoop = &BuildHoop;
    g.fields.yBasketOffset = 0.1f;
    g.fields.xBasketOffset = 0.2f;
  });

  // The two numbers have different sources: the score is read from the game, the lives from the
  // life controller.
  BoundGameNumber(ui::Box("Score", canvas, {0.42f, 0.86f}, {0.58f, 0.97f}), game, "Score", "0", 72);
  BoundGameNumber(ui::Box("Lives", canvas, {0.12f, 0.86f}, {0.3f, 0.97f}), lives, "LifeLeft", "0 ♥", 56);
  ui::TextButton(pictures, "Back", canvas, {0.02f, 0.87f}, {0.1f, 0.97f}, "X", home::kGrey)
      .onClick.AddPersistentListener(shell, &BasketManager::ShowBasketGoBackPopup);
  ui::TextButton(pictures, "Pause", canvas, {0.9f, 0.87f}, {0.98f, 0.97f}, "II", home::kGrey)
      .onClick.AddPersistentListener(shell, &BasketManager::ShowBasketPausePopup);

  using SetFlag = void (BasketPlayerManager::*)(bool);
  auto& left = HoldButton(pictures, "Move left", canvas, {0.03f, 0.04f}, {0.15f, 0.2f}, "<", home::kBlue);
  // Press sends true and release sends false to the same method, so the two listeners must stay a
  // pair; without the release the move would stay on. The cast selects the overload that takes a
  // bool.
  left.fields.onPress.AddPersistentListener(player, static_cast<SetFlag>(&BasketPlayerManager::MoveLeftButtonPressed),
                                            true);
  left.fields.onRelease.AddPersistentListener(player, static_cast<SetFlag>(&BasketPlayerManager::MoveLeftButtonPressed),
                                              false);
  auto& right = HoldButton(pictures, "Move right", canvas, {0.17f, 0.04f}, {0.29f, 0.2f}, ">", home::kBlue);
  right.fields.onPress.AddPersistentListener(player, static_cast<SetFlag>(&BasketPlayerManager::MoveRightButtonPressed),
                                             true);
  right.fields.onRelease.AddPersistentListener(
      player, static_cast<SetFlag>(&BasketPlayerManager::MoveRightButtonPressed), false);
  auto& charge =
      HoldButton(pictures, "Charge and throw", canvas, {0.78f, 0.04f}, {0.97f, 0.2f}, "Throw", home::kOrange);
  charge.fields.onPress.AddPersistentListener(player, static_cast<SetFlag>(&BasketPlayerManager::Charging), true);
  // Releasing goes to the game and not to the player, unlike the move controls: no Charging(false)
  // is sent from here, so the end of the charge rests on ThrowBall.
  charge.fields.onRelease.AddPersistentListener(game, &BasketGameManager::ThrowBall);

  engine::CreateObject("Basket keys").AddComponent<BasketKeyboardInput>([&](BasketKeyboardInput& k) {
    k.fields.basketManager = &shell;
  });

  // Comes after the controls, so whatever the view adds to the canvas follows them in child order.
  BuildGamesPopupView(pictures, popup, canvas, views);
}

}  // namespace quor
