/*
 * Builds three home popups: the robot connection with its help page, the general question popup
 * and the welcome. Each fills the panel inside a cover and ends by binding that cover to a flag of
 * its manager. State flows from the managers to the views through conditions and bound texts, and
 * presses flow back as listeners on the managers. Nothing is opened or closed here directly, so a
 * popup's visibility changes only when its manager's flag does.
 */
#include <string>

#include "app/foundation/localization/BoundLocalizedText.h"
#include "app/foundation/popups/BindablePopupManager.h"
#include "app/scenes/HomeViews.h"
#include "app/shell/connection/BluetoothInfoText.h"
#include "app/shell/connection/BluetoothManager.h"
#include "app/shell/connection/BluetoothPopup.h"
#include "app/shell/home/WelcomePopup.h"
#include "engine/scene/World.h"

namespace quor::home {

namespace {

using Lumard::Binding::Data::BindingTarget;

// The result of Find is used unchecked: the cover must hold an object named Panel, so this is
// meant for covers made by PopupCover.
engine::Transform& PanelOf(engine::SceneObject& cover) { return *cover.GetTransform().Find("Panel"); }

// A label that shows the localized text of a key the popup manager holds.
void KeyLabel(BindablePopupManager& popup, const char* name, engine::Transform& parent, engine::Vector2 min,
              engine::Vector2 max, const char* property, float size, engine::Color color) {
  // The label starts empty and its text comes from the binding. The property is looked up by its
  // name as a string, so it has to match one that the popup manager publishes.
  auto& o = ui::Box(name, parent, min, max);
  ui::Label(o, "", size, color).WordWrapping(true);
  o.AddComponent<BoundLocalizedText>([&](BoundLocalizedText& v) {
    v.binding.bindingTarget = BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(&popup), property);
    v.binding.emptyOnNull = true;
  });
}

// A tick box: a press inverts the tick, which shows while the bound flag holds.
engine::Button& TickBox(ui::Pictures& pictures, engine::SceneObject& views, WelcomePopup& welcome, const char* name,
                        engine::Transform& parent, float bottom, const char* text, const char* flag) {
  // A row is 0.11 of the panel high. The two rows of the welcome popup start at 0.32 and 0.2, so
  // the lower one ends at 0.31 and leaves a gap of 0.01.
  auto& row = ui::Box(name, parent, {0.08f, bottom}, {0.92f, bottom + 0.11f});
  auto& button = row.AddComponent<engine::Button>();
  // The image is fully transparent: it draws nothing and gives the button a surface over the whole
  // row, so a press on the text counts as well as one on the box.
  row.AddComponent<engine::Image>([](engine::Image& i) { i.Color({1, 1, 1, 0}); });
  auto& box = ui::Box("Box", row.GetTransform(), {0, 0.05f}, {0.09f, 0.95f});
  pictures.Panel(box, {0.92f, 0.94f, 0.97f, 1}, false);
  auto& tick = ui::Box("Tick", box.GetTransform(), {0.1f, 0.1f}, {0.9f, 0.9f});
  pictures.Add(tick, "tick.png", kBlue);
  // The tick follows the manager's flag and is not touched by the press itself. The caller must
  // attach the toggle to the returned button, or the row does nothing.
  ShowWhen(views, When(welcome, flag, "true"), {&tick});
  ui::Label(ui::Box("Text", row.GetTransform(), {0.12f, 0}, {1, 1}), text, 40, kWhite)
      .HorizontalAlignment(engine::HorizontalAlignment::Left);
  return button;
}

}  // namespace

void BuildConnectionPopup(const HomeManagers& m, ui::Pictures& pictures, engine::Transform& canvas,
                          engine::SceneObject& views) {
  auto& cover = PopupCover(pictures, "Connection popup view", canvas, {0.22f, 0.15f}, {0.78f, 0.85f});
  engine::Transform& panel = PanelOf(cover);
  BluetoothPopup& popup = m.connection;
  auto& main = ui::Box("Connection main page", panel, {0, 0}, {1, 1});
  engine::Transform& p = main.GetTransform();
  ui::Label(ui::Box("Title", p, {0.05f, 0.8f}, {0.95f, 0.95f}), "Robot connection", 64, kWhite);
  pictures.Add(ui::Box("Mark", p, {0.4f, 0.5f}, {0.6f, 0.78f}), "link.png", kSoft);
  // The four labels lie in one rectangle and each is bound to its own status, so one line shows at
  // a time. A status without a row here would leave the place empty; adding one means adding a row
  // with its exact name.
  const struct {
    const char* name;
    const char* status;
    const char* text;
    engine::Color color;
  } statuses[] = {{"Disconnected text", "Disconnected", "The robot is not connected.", kSoft},
                  {"Searching text", "Searching", "Looking for the robot…", kBlue},
                  {"Connected text", "Connected", "The robot is connected.", kGreen},
                  {"Failed text", "Failed", "The robot was not found. Is it switched on and near?", kOrange}};
  for (const auto& s : statuses) {
    auto& label = ui::Box(s.name, p, {0.05f, 0.36f}, {0.95f, 0.48f});
    ui::Label(label, s.text, 46, s.color);
    ShowWhen(views, When(popup, "Status", s.status), {&label});
  }
  auto& connect = ui::TextButton(pictures, "Connect", p, {0.08f, 0.08f}, {0.36f, 0.26f}, "Connect", kBlue, "link.png");
  connect.onClick.AddPersistentListener(popup, &BluetoothPopup::Connect);
  auto& disconnect = ui::TextButton(pictures, "Disconnect", p, {0.08f, 0.08f}, {0.36f, 0.26f}, "Disconnect", kRed);
  disconnect.onClick.AddPersistentListener(m.bluetooth, &BluetoothManager::Disconnect);
  // Connect and Disconnect share a rectangle. Disconnect shows while the status is Connected, and
  // Connect in every other status, Searching and Failed included. Connect goes through the popup's
  // manager, while Disconnect goes straight to the Bluetooth manager.
  ShowWhen(views, When(popup, "Status", "Connected"), {&disconnect.GetSceneObject()}, {&connect.GetSceneObject()});
  ui::TextButton(pictures, "Connection help", p, {0.38f, 0.08f}, {0.62f, 0.26f}, "Help", kGrey)
      .onClick.AddPersistentListener(popup, &BluetoothPopup::OpenInfo);
  ui::TextButton(pictures, "Connection close", p, {0.64f, 0.08f}, {0.92f, 0.26f}, "Close", kGrey)
      .onClick.AddPersistentListener(popup, &BluetoothPopup::ClosePopup);

  // The help page: four localized lines laid into the authored text.
  auto& help = ui::Box("Connection help page", panel, {0, 0}, {1, 1});
  ui::Label(ui::Box("Title", help.GetTransform(), {0.05f, 0.8f}, {0.95f, 0.95f}), "How to connect", 64, kWhite);
  auto& text = ui::Box("Help text", help.GetTransform(), {0.08f, 0.3f}, {0.92f, 0.78f});
  // The placeholders belong to the BluetoothInfoText added to this same object, which is given no
  // other settings here; keep their spelling when changing the layout of the text.
  ui::Label(text, "{{LINE_1}}\n{{LINE_2}}\n{{LINE_3}}\n{{LINE_4}}", 40, kSoft).WordWrapping(true);
  text.AddComponent<BluetoothInfoText>();
  ui::TextButton(pictures, "Help back", help.GetTransform(), {0.35f, 0.08f}, {0.65f, 0.24f}, "Back", kGrey,
                 "arrow-left.png")
      .onClick.AddPersistentListener(popup, &BluetoothPopup::CloseInfo);
  // The two bindings are independent: ShowInfo picks the help or the main page, and ShowPopup
  // shows the cover around both. Opening the popup therefore shows whichever page ShowInfo names
  // at that moment.
  ShowWhen(views, When(popup, "ShowInfo", "true"), {&help}, {&main});
  ShowWhen(views, When(popup, "ShowPopup", "true"), {&cover});
}

void BuildPagePopup(const HomeManagers& m, ui::Pictures& pictures, engine::Transform& canvas,
                    engine::SceneObject& views) {
  BindablePopupManager& popup = m.popup;
  auto& cover = PopupCover(pictures, "Page popup view", canvas, {0.25f, 0.2f}, {0.75f, 0.8f});
  engine::Transform& p = PanelOf(cover);
  KeyLabel(popup, "Header", p, {0.05f, 0.78f}, {0.95f, 0.95f}, "Header", 60, kWhite);
  KeyLabel(popup, "Title", p, {0.08f, 0.45f}, {0.92f, 0.76f}, "Title", 42, kSoft);
  KeyLabel(popup, "Message", p, {0.08f, 0.28f}, {0.92f, 0.44f}, "Message", 36, kSoft);
  // Both answers call the same SetResult with a fixed value: true for confirm, false for cancel.
  // The button gets no caption of its own because the bound label inside it shows the text of the
  // given key. The object is returned so that the caller can hide the button.
  auto answer = [&](const char* name, engine::Vector2 min, engine::Vector2 max, engine::Color color, bool confirmed,
                    const char* key) -> engine::SceneObject& {
    auto& button = ui::TextButton(pictures, name, p, min, max, "", color);
    button.onClick.AddPersistentListener(popup, &BindablePopupManager::SetResult, confirmed);
    KeyLabel(popup, "Text", button.GetTransform(), {0, 0}, {1, 1}, key, 44, kWhite);
    return button.GetSceneObject();
  };
  answer("Popup confirm", {0.55f, 0.06f}, {0.9f, 0.22f}, kBlue, true, "Confirm");
  auto& cancel = answer("Popup cancel", {0.1f, 0.06f}, {0.45f, 0.22f}, kGrey, false, "Cancel");
  // A popup without a cancel key has only its confirm button.
  ShowWhen(views, When(popup, "Cancel", "", Compare::NotEquals), {&cancel});
  // The cancel button sits inside this cover, so it is seen only while both conditions hold:
  // IsShowing is true and the Cancel key is not empty.
  ShowWhen(views, When(popup, "IsShowing", "true"), {&cover});
}

void BuildWelcomePopup(const HomeManagers& m, ui::Pictures& pictures, engine::Transform& canvas,
                       engine::SceneObject& views) {
  WelcomePopup& welcome = m.welcome;
  auto& cover = PopupCover(pictures, "Welcome popup view", canvas, {0.2f, 0.1f}, {0.8f, 0.9f});
  engine::Transform& p = PanelOf(cover);
  ui::Label(ui::Box("Title", p, {0.05f, 0.84f}, {0.95f, 0.96f}), "Welcome to Quor!", 72, kWhite);
  ui::Label(ui::Box("Text", p, {0.08f, 0.46f}, {0.92f, 0.82f}),
            "Your robot moves its arms and drives on its wheels: give it room on a flat table, keep fingers away "
            "from the joints while it moves, and switch it off before you pick it up. Grown-ups, please help the "
            "youngest players get started.",
            40, kSoft)
      .WordWrapping(true);
  // The flag names passed here must pair with the toggles attached: ConfirmRead also lifts the
  // veil from the start button below, while DontShowAgain drives nothing but its own tick.
  TickBox(pictures, views, welcome, "Confirm read", p, 0.32f, "I have read this", "ConfirmRead")
      .onClick.AddPersistentListener(welcome, &WelcomePopup::ToggleConfirmRead);
  TickBox(pictures, views, welcome, "Dont show again", p, 0.2f, "Don't show this again", "DontShowAgain")
      .onClick.AddPersistentListener(welcome, &WelcomePopup::ToggleDontShowAgain);
  auto& start = ui::TextButton(pictures, "Welcome close", p, {0.35f, 0.04f}, {0.65f, 0.17f}, "Let's go!", kBlue);
  start.onClick.AddPersistentListener(welcome, &WelcomePopup::ClosePopup);
  // Until the read tick is set the button is veiled: its press does nothing yet.
  auto& veil = ui::Box("Veil", start.GetTransform(), {0, 0}, {1, 1});
  pictures.Panel(veil, {0.16f, 0.2f, 0.28f, 0.6f}, false);
  // The first list is empty because nothing appears when the condition holds; the second holds
  // what shows while it does not. So the veil is there from the start and goes once ConfirmRead is
  // true, and it comes back if the tick is taken off again.
  ShowWhen(views, When(welcome, "ConfirmRead", "true"), {}, {&veil});
  ShowWhen(views, When(welcome, "IsShowing", "true"), {&cover});
}

}  // namespace quor::home
