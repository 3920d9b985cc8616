/*
 * Builds the boxing match in code: a canvas with two fighters, gauges, labels, controls and
 * panels, joined by pointers and by properties looked up by name. Clicks go to the user's fighter,
 * to the match or to the scene manager, and state comes back through bindings and through
 * BoxingViews, which holds the panels. Order matters: the scene manager and the fighters come
 * before the match, and the match before the labels and buttons that refer to it. The small
 * helpers at the top put each rect, picture, label and listener in place.
 */
#include "app/scenes/BoxingScene.h"

#include <memory>
#include <string>
#include <vector>

#include "app/foundation/storage/AppFiles.h"
#include "app/games/CustomBoundStyledText.h"
#include "app/games/boxing/BoundRadialImageSmoothed.h"
#include "app/games/boxing/BoxingBot.h"
#include "app/games/boxing/BoxingGameManager.h"
#include "app/games/boxing/BoxingKeyboardInput.h"
#include "app/games/boxing/BoxingPlayer.h"
#include "app/games/boxing/BoxingSceneManager.h"
#include "app/games/boxing/BoxingSoundEffectsManager.h"
#include "app/games/boxing/BoxingViews.h"
#include "app/games/boxing/PauseButtonController.h"
#include "engine/animation/Animator.h"
#include "engine/animation/SkeletonGraphic.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"

namespace quor {

namespace {

using namespace Morvane::Quor::Boxing;

// A rect under `parent` between two corners given as parts of its size.
engine::SceneObject& Area(const char* name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max) {
  auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(name, &parent);
  // The cast holds because the object was created with a RectTransform on the line above.
  auto& rect = static_cast<engine::RectTransform&>(o.GetTransform());
  rect.AnchorMin(min);
  rect.AnchorMax(max);
  // With no size added to the anchors, the rect is exactly the given part of its parent and scales
  // with it. From 0.68 to 0.88 of a canvas 1920 wide makes 384 units.
  rect.SizeDelta({0, 0});
  return o;
}

engine::RichTextLabel& Text(engine::SceneObject& o, const std::string& text, float size) {
  return o.AddComponent<engine::RichTextLabel>([&](engine::RichTextLabel& l) {
    l.Text(text);
    l.FontSize(size);
    l.Color({1, 1, 1, 1});
    l.HorizontalAlignment(engine::HorizontalAlignment::Center);
    l.VerticalAlignment(engine::VerticalAlignment::Middle);
    // Captions cover their whole button, so a label that took touches would stand between the
    // pointer and the button.
    l.RaycastTarget(false);
  });
}

// Leaves the picture's touch setting alone, as buttons need a picture that can be hit; a purely
// decorative one has to turn it off itself, as the background does.
engine::Image& Fill(engine::SceneObject& o, engine::Color color) {
  return o.AddComponent<engine::Image>([&](engine::Image& i) { i.Color(color); });
}

// A button with a caption; `wire` adds its persistent listeners.
template <class Wire>
engine::SceneObject& ButtonArea(const char* name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max,
                                const std::string& caption, engine::Color color, Wire wire) {
  auto& o = Area(name, parent, min, max);
  Fill(o, color);
  // The callers' lambdas capture locals by reference, so wire may only run during this call and
  // must not be stored.
  o.AddComponent<engine::Button>([&](engine::Button& b) { wire(b); });
  Text(Area("Caption", o.GetTransform(), {0, 0}, {1, 1}), caption, 40);
  return o;
}

// A label bound to a property of a manager, formatted with `format`.
void BoundLabel(engine::SceneObject& o, Lumard::Binding::IBindingNotify& source, const char* path, const char* format,
                float size) {
  // The label starts empty because its text comes from the binding. The path has to match a
  // property name of the source exactly, since nothing checks it at compile time.
  Text(o, "", size);
  o.AddComponent<CustomBoundStyledText>([&](CustomBoundStyledText& t) {
    t.fields.formatString = format;
    t.binding.bindingTarget.targetComponent = &source;
    t.binding.bindingTarget.targetProperty = path;
  });
}

// A panel over the whole screen with a title and a message; hidden until its state shows it.
engine::SceneObject& View(const char* name, engine::Transform& canvas, const std::string& title,
                          const std::string& message) {
  // The panel takes the middle half of the width and 0.6 of the height, 960 by 648 at the
  // reference resolution. Positions of the buttons inside a view are parts of this panel, not of
  // the screen.
  auto& view = Area(name, canvas, {0.25f, 0.2f}, {0.75f, 0.8f});
  Fill(view, {0.12f, 0.14f, 0.22f, 0.96f});
  Text(Area("Title", view.GetTransform(), {0, 0.72f}, {1, 0.95f}), title, 64);
  // An empty message adds no object, which leaves the middle of the panel free for the view's own
  // parts.
  if (!message.empty()) Text(Area("Message", view.GetTransform(), {0.05f, 0.4f}, {0.95f, 0.72f}), message, 40);
  return view;
}

// The user and both bot skins each get their own animator but load the same controller file, so a
// change to that file reaches all of them.
engine::Animator& FighterAnimator(engine::SceneObject& o) {
  auto& animator = o.AddComponent<engine::Animator>();
  animator.LoadController(AppFiles::AssetsFolder() / "Animators" / "BoxingFighter.json");
  return animator;
}

// The bot's ladder: one-handed combos first, then both hands, then random sides and longer combos.
std::vector<std::shared_ptr<const BoxingBotDifficulty>> Ladder() {
  // Each level is made by copying the one before it and overriding some values, so an edit to an
  // easier level also changes the harder ones wherever they do not set that value themselves.
  BoxingBotDifficulty easy;
  easy.MinConsecutiveHits = 1;
  easy.MaxConsecutiveHits = 2;
  easy.HealthValue = 60;
  easy.NormalHitDamage = 10;
  easy.NormalHitSpeed = 1;
  easy.NormalHitRecoveryDelay = 0.5f;
  easy.ParrySpeed = 4;
  easy.RandomizeConsecutiveHitsMinDelay = 0.4f;
  easy.RandomizeConsecutiveHitsMaxDelay = 0.8f;
  easy.MinChoiceDelay = 1.5f;
  easy.MaxChoiceDelay = 3;
  // Medium keeps what it does not set: a parry speed of 4, at least 1 hit in a row and 1.5 to 3
  // between choices.
  BoxingBotDifficulty medium = easy;
  medium.DoubleHanded = true;
  medium.MaxConsecutiveHits = 3;
  medium.HealthValue = 80;
  medium.NormalHitDamage = 12;
  medium.NormalHitSpeed = 1.2f;
  medium.NormalHitRecoveryDelay = 0.4f;
  // Hard inherits both hands from medium without setting it again. The parry speed and the 0.4 to
  // 0.8 delays come all the way from easy, so they are equal on all three levels.
  BoxingBotDifficulty hard = medium;
  hard.RandomizeHitsDirection = true;
  hard.MinConsecutiveHits = 2;
  hard.MaxConsecutiveHits = 4;
  hard.HealthValue = 100;
  hard.NormalHitDamage = 15;
  hard.NormalHitSpeed = 1.4f;
  hard.NormalHitRecoveryDelay = 0.3f;
  hard.MinChoiceDelay = 1;
  hard.MaxChoiceDelay = 2;
  // The position in the list is the step of the ladder, easiest first. The levels are shared as
  // const, so a holder can read but not alter them.
  return {std::make_shared<const BoxingBotDifficulty>(easy), std::make_shared<const BoxingBotDifficulty>(medium),
          std::make_shared<const BoxingBotDifficulty>(hard)};
}

engine::SkeletonGraphic& SuperHitGraphic(const char* name, engine::Transform& parent, engine::Vector2 min,
                                         engine::Vector2 max, const char* asset) {
  auto& graphic = Area(name, parent, min, max).AddComponent<engine::SkeletonGraphic>();
  // The asset name serves as both folder and file name: SuperHitButton loads
  // Skeletons/SuperHitButton/SuperHitButton.json.
  graphic.LoadSkeleton(AppFiles::AssetsFolder() / "Skeletons" / asset / (std::string(asset) + ".json"));
  return graphic;
}

}  // namespace

void BuildBoxingScene() {
  engine::CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  auto& canvasObject = engine::CurrentWorld().CreateObject<engine::RectTransform>("Boxing canvas");
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::CanvasScaler>([](engine::CanvasScaler& s) {
    s.UiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    s.ReferenceResolution({1920, 1080});
    // Halfway between following the width and following the height, so neither alone sets the
    // scale on a screen that is not 16:9.
    s.MatchWidthOrHeight(0.5f);
  });
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  engine::Transform& canvas = canvasObject.GetTransform();
  // Created first, so it comes before everything else in the canvas's child order, and it takes no
  // touches.
  Fill(Area("Background", canvas, {0, 0}, {1, 1}), {0.08f, 0.09f, 0.14f, 1}).RaycastTarget(false);

  auto& scene = engine::CreateObject("Boxing scene").AddComponent<BoxingSceneManager>();
  auto& soundObject = engine::CreateObject("Boxing sounds");
  // The source must stay silent until an effect is asked for, not sound when the scene starts.
  soundObject.AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.PlayOnAwake(false); });
  // The manager receives eleven clips that all carry the same name, so only the position in the
  // list tells one effect from another. Keep the order of the durations, and add or remove an
  // entry only together with the code that indexes the list.
  soundObject.AddComponent<::Quor::Games::Boxing::BoxingSoundEffectsManager>(
      [](::Quor::Games::Boxing::BoxingSoundEffectsManager& m) {
        // Silent clips of the right lengths stand for the sounds until recorded ones ship.
        for (double seconds : {1.0, 0.3, 0.6, 1.2, 1.0, 1.2, 0.25, 0.2, 0.2, 0.2, 0.8})
          m.fields.SoundEffects.push_back(engine::AudioClip::Make("boxing", seconds));
      });

  // The fighters: the user on the left, the bot with its two skins on the right.
  auto& userObject = Area("User fighter", canvas, {0.12f, 0.28f}, {0.32f, 0.78f});
  Fill(userObject, {0.3f, 0.6f, 0.95f, 1});
  auto& userAnimator = FighterAnimator(userObject);
  auto& user = userObject.AddComponent<BoxingPlayer>([&](BoxingPlayer& p) {
    p.fields.animator = &userAnimator;
    // These outpace every level of the ladder: 2 against the bot's 1 to 1.4 for hits, and 8
    // against 4 for parries.
    p.fields.normalHitSpeed = 2;
    p.fields.parrySpeed = 8;
    p.fields.parryDuration = 0.6f;
  });
  auto& botObject = Area("Bot fighter", canvas, {0.68f, 0.28f}, {0.88f, 0.78f});
  std::vector<engine::Ref<engine::SceneObject>> skins;
  std::vector<engine::Ref<engine::Animator>> animators;
  const engine::Color skinColors[] = {{0.9f, 0.3f, 0.3f, 1}, {0.35f, 0.8f, 0.4f, 1}};
  // Both skins fill the whole of the bot's rect, one over the other. The picture and the animator
  // sit on the skin here, while the user's fighter has them on its own object.
  for (const engine::Color& color : skinColors) {
    auto& skin = Area("Skin", botObject.GetTransform(), {0, 0}, {1, 1});
    Fill(skin, color);
    // The two lists are filled in step, so the animator at an index belongs to the skin at the
    // same index.
    animators.emplace_back(&FighterAnimator(skin));
    skins.emplace_back(&skin);
  }
  auto& bot = botObject.AddComponent<BoxingBot>([&](BoxingBot& b) {
    b.fields.bot = true;
    b.botFields.difficultyList = Ladder();
    b.botFields.skins = skins;
    b.botFields.animators = animators;
  });

  // The gauges, the clock and the score.
  struct Gauge {
    // A pointer to the common base type, so that one loop can build the gauge of the user and that
    // of the bot.
    BoxingEntity* fighter;
    engine::Vector2 min, max;
  };
  for (const Gauge& g : {Gauge{&user, {0.05f, 0.88f}, {0.4f, 0.94f}}, Gauge{&bot, {0.6f, 0.88f}, {0.95f, 0.94f}}}) {
    auto& gauge = Area("Health", canvas, g.min, g.max);
    auto& image = Fill(gauge, {0.95f, 0.8f, 0.2f, 1});
    // The fill method below only has a meaning for a picture of the filled type.
    image.Type(engine::ImageType::Filled);
    image.FillMethod(engine::FillMethod::Horizontal);
    // The loop variable is captured by reference, but only the fighter pointer is put into the
    // binding, and the fighter outlives the loop.
    gauge.AddComponent<BoundRadialImageSmoothed>([&g](BoundRadialImageSmoothed& view) {
      view.fields.time = 0.4f;
      view.binding.bindingTarget.targetComponent = g.fighter;
      view.binding.bindingTarget.targetProperty = "PercentageEntityHealth";
    });
  }

  // A group without a picture of its own: it covers the whole canvas, yet gives touches nothing to
  // hit. Being full size, it lets its children use the same fractions as the canvas.
  auto& superButtons = Area("Super hit", canvas, {0, 0}, {1, 1});
  auto& leftButton =
      SuperHitGraphic("Left super hit", superButtons.GetTransform(), {0.02f, 0.2f}, {0.12f, 0.36f}, "SuperHitButton");
  auto& rightButton =
      SuperHitGraphic("Right super hit", superButtons.GetTransform(), {0.88f, 0.2f}, {0.98f, 0.36f}, "SuperHitButton");
  // The particles repeat the anchors of the button on their side and are created after both
  // buttons; moving a button means moving its particles too.
  auto& leftParticles = SuperHitGraphic("Left particles", superButtons.GetTransform(), {0.02f, 0.2f}, {0.12f, 0.36f},
                                        "SuperHitParticles");
  auto& rightParticles = SuperHitGraphic("Right particles", superButtons.GetTransform(), {0.88f, 0.2f}, {0.98f, 0.36f},
                                         "SuperHitParticles");

  auto& match = engine::CreateObject("Boxing match").AddComponent<BoxingGameManager>([&](BoxingGameManager& m) {
    m.fields.humanPlayer = &user;
    m.fields.bot = &bot;
    m.fields.leftSuperHitButton = &leftButton;
    m.fields.rightSuperHitButton = &rightButton;
    m.fields.leftSuperHitParticles = &leftParticles;
    m.fields.rightSuperHitParticles = &rightParticles;
    // The clips are taken from the user's animator alone, which is enough because the bot's skins
    // load the same controller file. This needs the controller to be loaded already, as
    // FighterAnimator did above.
    auto clips = userAnimator.AnimationClips();
    m.fields.animations.assign(clips.begin(), clips.end());
  });
  BoundLabel(Area("Clock", canvas, {0.42f, 0.86f}, {0.58f, 0.96f}), match, "CurrentTimeInSeconds", "0", 64);
  BoundLabel(Area("Score", canvas, {0.42f, 0.78f}, {0.58f, 0.86f}), match, "KOs", "0 KO", 44);

  // The controls along the bottom.
  const struct {
    // One row for each control, from left to right. The listeners get false for the left side and
    // true for the right; Guard covers both sides and passes no value.
    const char* name;
    const char* caption;
    // Left edge as a part of the canvas width. Rows are 0.19 apart and the buttons 0.18 wide,
    // which leaves a gap of 0.01 and ends the last one at 0.96.
    float from;
    // A plain function pointer, so the lambdas in the table cannot capture anything; the fighter
    // is handed in as an argument instead.
    void (*wire)(engine::Button&, BoxingEntity&);
  } controls[] = {
      {"Left hit", "Hit", 0.02f,
       [](engine::Button& b, BoxingEntity& p) { b.onClick.AddPersistentListener(p, &BoxingEntity::StartHit, false); }},
      {"Left parry", "Parry", 0.21f,
       [](engine::Button& b, BoxingEntity& p) { b.onClick.AddPersistentListener(p, &BoxingEntity::Parry, false); }},
      {"Guard", "Guard", 0.40f,
       [](engine::Button& b, BoxingEntity& p) { b.onClick.AddPersistentListener(p, &BoxingEntity::BothParry); }},
      {"Right parry", "Parry", 0.59f,
       [](engine::Button& b, BoxingEntity& p) { b.onClick.AddPersistentListener(p, &BoxingEntity::Parry, true); }},
      {"Right hit", "Hit", 0.78f,
       [](engine::Button& b, BoxingEntity& p) { b.onClick.AddPersistentListener(p, &BoxingEntity::StartHit, true); }},
  };
  for (const auto& c : controls)
    ButtonArea(c.name, canvas, {c.from, 0.03f}, {c.from + 0.18f, 0.17f}, c.caption, {0.22f, 0.3f, 0.5f, 1},
               [&](engine::Button& b) { c.wire(b, user); });
  auto& pause =
      ButtonArea("Pause", canvas, {0.9f, 0.88f}, {0.98f, 0.98f}, "II", {0.3f, 0.3f, 0.36f, 1},
                 [&](engine::Button& b) { b.onClick.AddPersistentListener(match, &BoxingGameManager::PauseMatch); });
  pause.AddComponent<engine::CanvasGroup>();
  pause.AddComponent<PauseButtonController>([&](PauseButtonController& v) {
    v.binding.bindingTarget.targetComponent = &scene;
    // The button watches the status of the scene manager, although its click goes to the match.
    v.binding.bindingTarget.targetProperty = "CurrentBoxingSceneStatus";
  });
  // Leaving is not immediate: this opens the exit view, whose buttons give the answer.
  ButtonArea("Leave", canvas, {0.02f, 0.88f}, {0.1f, 0.98f}, "X", {0.3f, 0.3f, 0.36f, 1}, [&](engine::Button& b) {
    b.onClick.AddPersistentListener(scene, &BoxingSceneManager::ShowExitPopup, true);
  });

  // The views.
  auto& countdown = Area("Countdown", canvas, {0.4f, 0.4f}, {0.6f, 0.65f});
  // The binding sits on the countdown object itself, whereas the banner below keeps its text on a
  // child because the banner object already carries a picture.
  BoundLabel(countdown, match, "CurrentCountdown", "0", 160);
  auto& banner = Area("Knockout banner", canvas, {0.2f, 0.62f}, {0.8f, 0.76f});
  Fill(banner, {0.8f, 0.15f, 0.15f, 0.9f});
  BoundLabel(Area("Text", banner.GetTransform(), {0, 0}, {1, 1}), match, "KnockoutText", "", 56);

  auto& ready = View("Ready view", canvas, "Boxing", "Parry every hit of a combo to stun the bot, then hit it.");
  ButtonArea("Start", ready.GetTransform(), {0.1f, 0.08f}, {0.4f, 0.3f}, "Start", {0.2f, 0.6f, 0.45f, 1},
             [&](engine::Button& b) {
               // One click has two effects: the ready popup is dismissed and the match starts.
               // Without this listener the match would start with the popup flag still set.
               b.onClick.AddPersistentListener(scene, &BoxingSceneManager::SetShowReadyPopup, false);
               // The cast picks the StartMatch that takes no arguments, which is the form a
               // listener without a value needs.
               b.onClick.AddPersistentListener(
                   match, static_cast<void (BoxingGameManager::*)()>(&BoxingGameManager::StartMatch));
             });
  ButtonArea(
      "Info", ready.GetTransform(), {0.6f, 0.08f}, {0.9f, 0.3f}, "Info", {0.22f, 0.3f, 0.5f, 1},
      [&](engine::Button& b) { b.onClick.AddPersistentListener(scene, &BoxingSceneManager::SetShowInfo, true); });
  // Opened and closed through one flag of the scene manager: Info in the ready view sets it, OK
  // here clears it.
  auto& info = View("Info view", canvas, "How to play",
                    "Arrows hit, A and D parry, Space guards, Up is the super hit, P pauses.");
  ButtonArea(
      "Close", info.GetTransform(), {0.35f, 0.08f}, {0.65f, 0.3f}, "OK", {0.22f, 0.3f, 0.5f, 1},
      [&](engine::Button& b) { b.onClick.AddPersistentListener(scene, &BoxingSceneManager::SetShowInfo, false); });
  // Resume goes to the match, which also did the pausing, while Leave goes to the scene manager.
  auto& paused = View("Pause view", canvas, "Paused", "");
  ButtonArea("Resume", paused.GetTransform(), {0.1f, 0.3f}, {0.9f, 0.55f}, "Resume", {0.2f, 0.6f, 0.45f, 1},
             [&](engine::Button& b) { b.onClick.AddPersistentListener(match, &BoxingGameManager::UnPauseMatch); });
  ButtonArea(
      "Leave", paused.GetTransform(), {0.1f, 0.05f}, {0.9f, 0.25f}, "Leave", {0.5f, 0.2f, 0.2f, 1},
      [&](engine::Button& b) { b.onClick.AddPersistentListener(scene, &BoxingSceneManager::ShowExitPopup, true); });
  // Shared by the three Leave buttons: the one in the corner, the one in the pause view and the
  // one in the result view. Yes and No call the same method with true and false.
  auto& exit = View("Exit view", canvas, "Leave the game?", "");
  ButtonArea(
      "Yes", exit.GetTransform(), {0.1f, 0.1f}, {0.45f, 0.4f}, "Yes", {0.5f, 0.2f, 0.2f, 1},
      [&](engine::Button& b) { b.onClick.AddPersistentListener(scene, &BoxingSceneManager::ConfirmGoHome, true); });
  ButtonArea(
      "No", exit.GetTransform(), {0.55f, 0.1f}, {0.9f, 0.4f}, "No", {0.22f, 0.3f, 0.5f, 1},
      [&](engine::Button& b) { b.onClick.AddPersistentListener(scene, &BoxingSceneManager::ConfirmGoHome, false); });
  auto& result = View("Result view", canvas, "Game over", "");
  BoundLabel(Area("Best", result.GetTransform(), {0.05f, 0.45f}, {0.95f, 0.7f}), match, "BestScoreText", "", 48);
  ButtonArea("Again", result.GetTransform(), {0.1f, 0.1f}, {0.45f, 0.35f}, "Again", {0.2f, 0.6f, 0.45f, 1},
             [&](engine::Button& b) {
               // Starts a new match on the same objects; the scene is not built again.
               b.onClick.AddPersistentListener(
                   match, static_cast<void (BoxingGameManager::*)()>(&BoxingGameManager::StartMatch));
             });
  ButtonArea(
      "Leave", result.GetTransform(), {0.55f, 0.1f}, {0.9f, 0.35f}, "Leave", {0.5f, 0.2f, 0.2f, 1},
      [&](engine::Button& b) { b.onClick.AddPersistentListener(scene, &BoxingSceneManager::ShowExitPopup, true); });

  engine::CreateObject("Boxing views").AddComponent<BoxingViews>([&](BoxingViews& v) {
    // Filled by position, so the order must follow the declaration of the fields. The last seven
    // are all scene objects, and two of them swapped would still compile; note that exit comes
    // before paused here, the reverse of the order in which they are built.
    v.fields = {&scene, &match, &ready, &info, &exit, &paused, &countdown, &banner, &result};
  });
  // The keys are given the match and the scene manager but no pointer to the user's fighter,
  // unlike the buttons along the bottom.
  engine::CreateObject("Boxing keys").AddComponent<BoxingKeyboardInput>([&](BoxingKeyboardInput& k) {
    k.fields.match = &match;
    k.fields.scene = &scene;
  });
}

}  // namespace quor
