/*
 * Builds two pages in code: a status screen with robot and profile labels, and a placeholder with
 * a title and a way back. Both start from the same canvas and place their parts as fractions of
 * the parent's size, so the layout follows the screen. Where one component needs another, the
 * needed one is created first and handed over in an initialiser or a listener call. The status
 * screen returns references to two of its labels, so its caller can fill them.
 */
#include "app/scenes/StatusScreen.h"

#include "app/scenes/BackToHomeButton.h"
#include "app/scenes/LedButton.h"
#include "app/scenes/NewProfileButton.h"
#include "app/scenes/ProfileStatusLabel.h"
#include "app/scenes/RobotStateLabel.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace quor {

namespace {

// A rect under `parent` spanning the parent's width between two heights given as parts of it
// (0 at the bottom, 1 at the top), with a side margin.
engine::SceneObject& Band(const char* name, engine::Transform& parent, float bottom, float top, float margin = 60) {
  auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(name, &parent);
  auto& rect = static_cast<engine::RectTransform&>(o.GetTransform());
  rect.AnchorMin({0, bottom});
  rect.AnchorMax({1, top});
  // SizeDelta is added to the size the anchors span, so the negative value takes the margin off
  // twice: a parent 1080 wide with the default 60 gives a band of 960.
  rect.SizeDelta({-2 * margin, 0});
  return o;
}

// Returns the label so that callers can change what is set here, as the name field does with the
// alignment. It takes no raycasts; otherwise a caption would stand between the pointer and the
// button under it.
engine::RichTextLabel& Label(engine::SceneObject& o, const char* text, float size, engine::Color color) {
  return o.AddComponent<engine::RichTextLabel>([&](engine::RichTextLabel& l) {
    l.Text(text);
    l.FontSize(size);
    l.Color(color);
    l.HorizontalAlignment(engine::HorizontalAlignment::Center);
    l.VerticalAlignment(engine::VerticalAlignment::Middle);
    l.RaycastTarget(false);
  });
}

// A rect under `parent` between two corners given as parts of its size.
engine::SceneObject& Box(const char* name, engine::Transform& parent, engine::Vector2 min, engine::Vector2 max) {
  auto& o = engine::CurrentWorld().CreateObject<engine::RectTransform>(name, &parent);
  auto& rect = static_cast<engine::RectTransform&>(o.GetTransform());
  rect.AnchorMin(min);
  rect.AnchorMax(max);
  // With no size added, the rect is exactly the span of its anchors: 0.1 to 0.62 of a parent 1080
  // wide is about 562.
  rect.SizeDelta({0, 0});
  return o;
}

// Who is signed in, and a name field with a button that creates a profile and signs it in.
void BuildProfilePanel(engine::Transform& canvas) {
  auto& statusObject = Band("Profile status", canvas, 0.33f, 0.37f);
  auto& status = Label(statusObject, "", 44, {0.85f, 0.88f, 0.92f, 1});
  statusObject.AddComponent<ProfileStatusLabel>([&status](ProfileStatusLabel& p) { p.fields.label = &status; });

  auto& fieldObject = Box("Profile name", canvas, {0.1f, 0.27f}, {0.62f, 0.315f});
  fieldObject.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0.92f, 0.94f, 0.97f, 1}); });
  // Hint and typed text get the same rect inside the field, with 4% left free at each side, so
  // that both start at the same place.
  auto& hint = Label(Box("Profile name hint", fieldObject.GetTransform(), {0.04f, 0}, {0.96f, 1}), "Name", 44,
                     {0.5f, 0.53f, 0.6f, 1});
  hint.HorizontalAlignment(engine::HorizontalAlignment::Left);
  // The typed text shows as typed: a name's tags are no markup.
  auto& typed = Label(Box("Profile name text", fieldObject.GetTransform(), {0.04f, 0}, {0.96f, 1}), "", 44,
                      {0.09f, 0.11f, 0.16f, 1});
  typed.HorizontalAlignment(engine::HorizontalAlignment::Left);
  typed.RichText(false);
  auto& field = fieldObject.AddComponent<engine::InputField>([&](engine::InputField& f) {
    f.TextComponent(&typed);
    f.Placeholder(&hint);
  });

  auto& buttonObject = Box("New profile button", canvas, {0.65f, 0.27f}, {0.9f, 0.315f});
  buttonObject.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0.2f, 0.6f, 0.45f, 1}); });
  auto& button = buttonObject.AddComponent<engine::Button>();
  // Sits on the button's object but is also given the field, so both must exist by now; the
  // listeners below then connect it to the click and to changes of the name.
  auto& creator = buttonObject.AddComponent<NewProfileButton>([&](NewProfileButton& n) {
    n.fields.nameField = &field;
    n.fields.button = &button;
  });
  button.onClick.AddPersistentListener(creator, &NewProfileButton::Create);
  field.onValueChanged.AddPersistentListener(creator, &NewProfileButton::NameChanged);
  Label(Box("New profile button label", buttonObject.GetTransform(), {0, 0}, {1, 1}), "New profile", 44, {1, 1, 1, 1});
}

}  // namespace

namespace {

// A screen-space canvas scaled from the phone's reference size, with a dark background.
engine::Transform& BuildCanvas(const char* name) {
  engine::CreateObject("EventSystem").AddComponent<engine::EventSystem>();
  auto& canvasObject = engine::CurrentWorld().CreateObject<engine::RectTransform>(name);
  canvasObject.AddComponent<engine::Canvas>();
  canvasObject.AddComponent<engine::CanvasScaler>([](engine::CanvasScaler& s) {
    s.UiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    s.ReferenceResolution({1080, 1920});
    // Half weight to width and half to height, so neither alone sets the scale on a screen of
    // other proportions than 1080 by 1920.
    s.MatchWidthOrHeight(0.5f);
  });
  canvasObject.AddComponent<engine::GraphicRaycaster>();
  engine::Transform& canvas = canvasObject.GetTransform();

  auto& background = Band("Background", canvas, 0, 1, 0);
  background.AddComponent<engine::Image>([](engine::Image& i) {
    i.Color({0.09f, 0.11f, 0.16f, 1});
    i.RaycastTarget(false);
  });
  return canvas;
}

}  // namespace

void BuildPlaceholderPage(const char* title) {
  engine::Transform& canvas = BuildCanvas("Placeholder canvas");
  Label(Band("Title", canvas, 0.55f, 0.75f), title, 96, {1, 1, 1, 1});
  Label(Band("Note", canvas, 0.45f, 0.55f), "Coming soon", 56, {0.55f, 0.85f, 1, 1});
  auto& buttonObject = Band("Back button", canvas, 0.2f, 0.3f, 300);
  buttonObject.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0.2f, 0.45f, 0.95f, 1}); });
  // Added before the button component, whose initialiser needs it as the listener's target.
  auto& back = buttonObject.AddComponent<BackToHomeButton>();
  buttonObject.AddComponent<engine::Button>(
      [&back](engine::Button& b) { b.onClick.AddPersistentListener(back, &BackToHomeButton::GoHome); });
  // The explicit 0 matters: the default margin of 60 would take 120 from the caption's width.
  Label(Band("Back button label", buttonObject.GetTransform(), 0, 1, 0), "Back", 56, {1, 1, 1, 1});
}

StatusScreen BuildStatusScreen() {
  engine::Transform& canvas = BuildCanvas("Status canvas");

  StatusScreen screen;
  Label(Band("Title", canvas, 0.8f, 0.92f), "<b>Quor</b>", 120, {1, 1, 1, 1});
  screen.status = &Label(Band("Link status", canvas, 0.62f, 0.72f), "", 64, {0.55f, 0.85f, 1, 1});
  auto& stateObject = Band("Robot state", canvas, 0.38f, 0.58f);
  screen.robotState = &Label(stateObject, "", 44, {0.85f, 0.88f, 0.92f, 1});
  // The initialiser reads the local struct by reference, so the label has to be stored in it first
  // and the initialiser has to run before this function returns.
  stateObject.AddComponent<RobotStateLabel>([&screen](RobotStateLabel& r) { r.fields.label = screen.robotState; });

  auto& buttonObject = Band("LED button", canvas, 0.16f, 0.24f, 300);
  buttonObject.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0.2f, 0.45f, 0.95f, 1}); });
  auto& led = buttonObject.AddComponent<LedButton>();
  buttonObject.AddComponent<engine::Button>(
      [&led](engine::Button& b) { b.onClick.AddPersistentListener(led, &LedButton::NextMode); });
  Label(Band("LED button label", buttonObject.GetTransform(), 0, 1, 0), "LED", 56, {1, 1, 1, 1});
  BuildProfilePanel(canvas);
  return screen;
}

}  // namespace quor
