/*
 * Builds the coding screen's save, load and info popups and the tile their buttons are made of.
 * Each builder makes a frame, fills its panel, creates the popup component with pointers to those
 * parts and then connects the clicks that call its methods. The order matters because the
 * component needs the parts and the listeners need the component. The save and load popups stack
 * several panels on one area for the component to switch between. Backgrounds and plain closing
 * buttons carry closer components instead of click listeners.
 */
#include "app/scenes/CodingPopups.h"

#include <string>

#include "app/coding/screen/InfoPopup.h"
#include "app/coding/screen/InfoPopupCloser.h"
#include "app/coding/screen/LoadPopup.h"
#include "app/coding/screen/LoadPopupCloser.h"
#include "app/coding/screen/ProgramItem.h"
#include "app/coding/screen/SavePopup.h"
#include "app/coding/screen/SavePopupCloser.h"
#include "app/scenes/UiParts.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichTextLabel.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace quor {

namespace {

const engine::Color kText{1, 1, 1, 1};
const engine::Color kSoft{0.65f, 0.68f, 0.75f, 1};
const engine::Color kPanel{0.18f, 0.21f, 0.3f, 1};
const engine::Color kButton{0.3f, 0.35f, 0.5f, 1};
const engine::Color kConfirm{0.3f, 0.65f, 0.4f, 1};
const engine::Color kDanger{0.8f, 0.3f, 0.3f, 1};

// A button between two corners of `parent` with a text; the caller wires its click.
engine::Button& PopupButton(engine::Transform& parent, const char* name, engine::Vector2 min, engine::Vector2 max,
                            const char* text, engine::Color color) {
  auto& o = CodingTile(ui::Box(name, parent, min, max), text, color);
  return o.AddComponent<engine::Button>();
}

// The parts every coding popup has: a dimming background that closes the popup when tapped, the
// panel that moves, and its open and closed placements (the closed one below the screen).
struct Frame {
  // These are plain pointers to objects of the scene. Wire copies them into the popup, so the
  // frame itself can go away when its builder returns.
  engine::CanvasGroup* background = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::RectTransform* open = nullptr;
  engine::RectTransform* closed = nullptr;
};
// Closer is the component put on the background, so each popup closes through its own type. The
// two placements get no image and stay invisible; they just hold a position. The panel is created
// after the background and so is drawn over it.
template <class Closer>
Frame MakeFrame(engine::Transform& canvas, const std::string& name, engine::Vector2 min, engine::Vector2 max) {
  Frame frame;
  auto& dim = ui::Box((name + " background").c_str(), canvas, {0, 0}, {1, 1});
  dim.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0, 0, 0, 0.6f}); });
  frame.background = &dim.AddComponent<engine::CanvasGroup>();
  dim.AddComponent<Closer>();
  auto placement = [&](const char* suffix) {
    return static_cast<engine::RectTransform*>(&ui::Box((name + suffix).c_str(), canvas, min, max).GetTransform());
  };
  frame.open = placement(" open");
  frame.closed = placement(" closed");
  // Both placements span the same corners and differ by this shift alone. On a 1080 high canvas
  // the load panel's top is at 0.88 * 1080 = 950, and 950 - 1400 = -450 is below the bottom edge
  // at 0. Even a panel touching the top would clear the screen, as 1080 - 1400 is still negative.
  frame.closed->AnchoredPosition({0, -1400});
  frame.panel = &ui::Box(name.c_str(), canvas, min, max);
  frame.panel->AddComponent<engine::Image>([](engine::Image& i) { i.Color(kPanel); });
  frame.panel->AddComponent<engine::CanvasGroup>();
  return frame;
}
void Wire(Popup& popup, const Frame& frame) {
  popup.popupFields.openTransform = frame.open;
  popup.popupFields.closeTransform = frame.closed;
  popup.popupFields.duration = 0.35f;
  popup.popupFields.curve = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);
  popup.popupFields.popup = frame.panel;
  popup.popupFields.background = frame.background;
}

// Fills the frame with two panels over the same area, the name entry and the alert, so that
// SavePopup can show one in place of the other. The alert starts inactive.
void BuildSavePopup(engine::Transform& canvas) {
  Frame frame = MakeFrame<SavePopupCloser>(canvas, "Save popup", {0.3f, 0.3f}, {0.7f, 0.75f});
  engine::Transform& panel = frame.panel->GetTransform();
  auto& save = ui::Box("Save panel", panel, {0, 0}, {1, 1});
  ui::Label(ui::Box("Title", save.GetTransform(), {0.05f, 0.75f}, {0.95f, 0.95f}), "Save the program", 44, kText);
  auto& fieldObject = ui::Box("Program name field", save.GetTransform(), {0.1f, 0.42f}, {0.9f, 0.65f});
  fieldObject.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0.92f, 0.94f, 0.97f, 1}); });
  auto& hint = ui::Label(ui::Box("Placeholder", fieldObject.GetTransform(), {0.05f, 0}, {0.95f, 1}), "Program name", 38,
                         {0.5f, 0.53f, 0.6f, 1});
  hint.HorizontalAlignment(engine::HorizontalAlignment::Left);
  auto& typed =
      ui::Label(ui::Box("Typed", fieldObject.GetTransform(), {0.05f, 0}, {0.95f, 1}), "", 38, {0.09f, 0.11f, 0.16f, 1});
  typed.HorizontalAlignment(engine::HorizontalAlignment::Left);
  auto& field = fieldObject.AddComponent<engine::InputField>([&](engine::InputField& f) {
    f.TextComponent(&typed);
    f.Placeholder(&hint);
    f.CharacterLimit(30);
  });
  auto& saveButton = PopupButton(save.GetTransform(), "Save program", {0.3f, 0.08f}, {0.7f, 0.3f}, "Save", kConfirm);
  // Shown instead of the name field when the program calls stored programs, which cannot be saved.
  auto& alert = ui::Box("Save alert", panel, {0, 0}, {1, 1});
  ui::Label(ui::Box("Text", alert.GetTransform(), {0.05f, 0.35f}, {0.95f, 0.9f}),
            "A program that plays other programs cannot be saved.", 36, kText);
  PopupButton(alert.GetTransform(), "Save alert close", {0.3f, 0.08f}, {0.7f, 0.3f}, "OK", kButton)
      .GetSceneObject()
      .AddComponent<SavePopupCloser>();
  alert.SetActive(false);
  auto& popup = engine::CreateObject("Save popup controller").AddComponent<SavePopup>([&](SavePopup& p) {
    Wire(p, frame);
    p.fields.programName = &field;
    p.fields.placeholder = &hint;
    p.fields.save = &save;
    p.fields.alert = &alert;
    // The same colour the placeholder is built with, so the default matches the hint's first look;
    // change both together.
    p.fields.defaultColor = {0.5f, 0.53f, 0.6f, 1};
    p.fields.errorColor = {0.85f, 0.2f, 0.2f, 1};
  });
  field.onValueChanged.AddPersistentListener(popup, &SavePopup::OnNameChanged);
  saveButton.onClick.AddPersistentListener(popup, &SavePopup::SaveProgram);
}

// A confirmation panel of the load popup: its text and its two answers.
struct Confirmation {
  engine::SceneObject* panel = nullptr;
  engine::RichTextLabel* text = nullptr;
  engine::Button* confirm = nullptr;
  engine::Button* cancel = nullptr;
};

// One stored program in the list: a tap selects it; the selected one shows its delete button.
engine::SceneObject& ProgramRow(engine::Transform* parent) {
  // Anchored to the parent's top edge and stretched to its width, with a fixed height of 80. The
  // load popup's layout group leaves child heights alone, so this is the height shown.
  auto& o = engine::CreateRect("Program item", parent, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 80}}).GetSceneObject();
  auto& background = o.AddComponent<engine::Image>([](engine::Image& i) { i.Color({0.24f, 0.28f, 0.38f, 1}); });
  auto& name = ui::Label(ui::Box("Name", o.GetTransform(), {0.04f, 0}, {0.75f, 1}), "", 36, kSoft);
  name.HorizontalAlignment(engine::HorizontalAlignment::Left);
  auto& remove = PopupButton(o.GetTransform(), "Delete", {0.78f, 0.12f}, {0.98f, 0.88f}, "Delete", kDanger);
  auto& item = o.AddComponent<ProgramItem>([&](ProgramItem& p) {
    p.fields.background = &background;
    p.fields.nameText = &name;
    p.fields.deleteButton = &remove.GetSceneObject();
    p.fields.inactiveColor = kSoft;
    p.fields.activeColor = kText;
  });
  // The row is a button that holds another button: a tap on the row goes to OnTapped, a tap on
  // Delete to DeleteProgram. Both listeners need the item to exist first.
  o.AddComponent<engine::Button>().onClick.AddPersistentListener(item, &ProgramItem::OnTapped);
  remove.onClick.AddPersistentListener(item, &ProgramItem::DeleteProgram);
  return o;
}

// Puts four panels on the area under the title: the program list, the empty notice and two
// confirmations. The confirmations start inactive, while the list and the notice are both left
// active for LoadPopup to choose between.
void BuildLoadPopup(engine::Transform& canvas) {
  Frame frame = MakeFrame<LoadPopupCloser>(canvas, "Load popup", {0.25f, 0.12f}, {0.75f, 0.88f});
  engine::Transform& panel = frame.panel->GetTransform();
  ui::Label(ui::Box("Title", panel, {0.05f, 0.88f}, {0.95f, 0.98f}), "Your programs", 44, kText);
  auto& data = ui::Box("Program list", panel, {0, 0}, {1, 0.87f});
  auto& content = ui::Box("Programs", data.GetTransform(), {0.05f, 0.2f}, {0.95f, 1});
  // Rows keep their own height and are set 10 apart, so with rows of 80 the second starts 90 below
  // the first and the third 180 below.
  content.AddComponent<engine::VerticalLayoutGroup>([](engine::VerticalLayoutGroup& g) {
    g.Spacing(10);
    g.ChildControlHeight(false);
    g.ChildForceExpandHeight(false);
  });
  auto& openObject =
      CodingTile(ui::Box("Open program", data.GetTransform(), {0.3f, 0.03f}, {0.7f, 0.15f}), "Open", kConfirm);
  // The popup receives this canvas group as its openButton, while the click is wired to the Button
  // on the same object.
  auto& openGroup = openObject.AddComponent<engine::CanvasGroup>();
  auto& openButton = openObject.AddComponent<engine::Button>();
  auto& empty = ui::Box("No programs", panel, {0, 0}, {1, 0.87f});
  ui::Label(ui::Box("Text", empty.GetTransform(), {0.05f, 0.3f}, {0.95f, 0.7f}), "No program is saved yet.", 36, kSoft);
  // The two confirmations: each names the selected program.
  auto confirmation = [&](const char* name, const char* yes) {
    auto& o = ui::Box(name, panel, {0, 0}, {1, 0.87f});
    auto& text = ui::Label(ui::Box("Text", o.GetTransform(), {0.05f, 0.4f}, {0.95f, 0.85f}), "", 40, kText);
    // The answer's text also picks its colour: "Delete" gives kDanger and "Open" gives kConfirm.
    // Wrapping it in a string compares the characters instead of the pointers. A reworded delete
    // label would lose the red unless this test changes too.
    auto& confirm = PopupButton(o.GetTransform(), (std::string(name) + " confirm").c_str(), {0.52f, 0.1f},
                                {0.85f, 0.25f}, yes, std::string(yes) == "Delete" ? kDanger : kConfirm);
    auto& cancel = PopupButton(o.GetTransform(), (std::string(name) + " cancel").c_str(), {0.15f, 0.1f}, {0.48f, 0.25f},
                               "Cancel", kButton);
    o.SetActive(false);
    return Confirmation{&o, &text, &confirm, &cancel};
  };
  Confirmation opening = confirmation("Open alert", "Open");
  Confirmation deleting = confirmation("Delete alert", "Delete");
  // Leaving the open confirmation without opening closes the popup.
  opening.cancel->GetSceneObject().AddComponent<LoadPopupCloser>();
  frame.panel->AddComponent<engine::AudioSource>([](engine::AudioSource& s) { s.PlayOnAwake(false); });
  auto& popup = frame.panel->AddComponent<LoadPopup>([&](LoadPopup& p) {
    Wire(p, frame);
    p.fields.Program = &ProgramRow;
    p.fields.content = &content.GetTransform();
    p.fields.openButton = &openGroup;
    p.fields.deleteStringId = "coding.load.delete";
    p.fields.deleteText = deleting.text;
    p.fields.openAlertStringId = "coding.load.open";
    p.fields.openAlertText = opening.text;
    p.fields.data = &data;
    p.fields.empty = &empty;
    p.fields.deleteAlert = deleting.panel;
    p.fields.openAlert = opening.panel;
    p.fields.clip = engine::AudioClip::Make("coding-delete", 0.2);
  });
  // Opening and deleting both take two steps. The Open button calls OpenProgram and its
  // confirmation calls ConfirmOpen; a deletion starts in the row, at ProgramItem::DeleteProgram,
  // and ends here in ConfirmDelete or CancelDelete.
  openButton.onClick.AddPersistentListener(popup, &LoadPopup::OpenProgram);
  opening.confirm->onClick.AddPersistentListener(popup, &LoadPopup::ConfirmOpen);
  deleting.confirm->onClick.AddPersistentListener(popup, &LoadPopup::ConfirmDelete);
  deleting.cancel->onClick.AddPersistentListener(popup, &LoadPopup::CancelDelete);
}

// The text is fixed, so the component needs nothing beyond the frame and its initialiser is just a
// call to Wire.
void BuildInfoPopup(engine::Transform& canvas) {
  Frame frame = MakeFrame<InfoPopupCloser>(canvas, "Info popup", {0.2f, 0.2f}, {0.8f, 0.8f});
  engine::Transform& panel = frame.panel->GetTransform();
  ui::Label(ui::Box("Title", panel, {0.05f, 0.8f}, {0.95f, 0.95f}), "How to code", 44, kText);
  ui::Label(ui::Box("Text", panel, {0.05f, 0.25f}, {0.95f, 0.78f}),
            "Drag blocks from the bottom bar next to START or under a block.\nTap a block to change it, tap START to "
            "play.\nDrop a block on the bin to delete it.",
            34, kText);
  PopupButton(panel, "Info close", {0.35f, 0.05f}, {0.65f, 0.2f}, "OK", kButton)
      .GetSceneObject()
      .AddComponent<InfoPopupCloser>();
  engine::CreateObject("Info popup controller").AddComponent<InfoPopup>([&](InfoPopup& p) { Wire(p, frame); });
}

}  // namespace

// Adds the look and the "button" tag but no reaction to taps; callers add a Button or a closer.
// The given object is returned so that this can be done in the same expression.
engine::SceneObject& CodingTile(engine::SceneObject& o, const char* text, engine::Color color) {
  o.AddComponent<engine::Image>([color](engine::Image& i) { i.Color(color); });
  ui::Label(ui::Box("Label", o.GetTransform(), {0, 0}, {1, 1}), text, 34, kText);
  o.Tag("button");
  return o;
}

// Later siblings are drawn in front, so the load popup lies over the save popup and the info popup
// over both. Call this after the rest of the canvas is built, or the popups end up behind it.
void BuildCodingPopups(engine::Transform& canvas) {
  BuildSavePopup(canvas);
  BuildLoadPopup(canvas);
  BuildInfoPopup(canvas);
}

}  // namespace quor
