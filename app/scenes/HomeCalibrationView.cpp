/*
 * Lays out the arm calibration wizard on a panel: four full-size pages in the same place, a shared
 * picture, and the back and next buttons. Presses call the calibration manager, and bindings put
 * on the views object follow its CurrentStep to swap the pages. No step is kept here, so a new
 * page needs both a StepPage call and a binding to its step. The two quick choices on the start
 * page go to the page manager instead.
 */
#include <string>

#include "app/scenes/HomeViews.h"
#include "app/shell/calibration/CalibrationManager.h"
#include "app/shell/connection/BluetoothManager.h"
#include "app/shell/connection/RobotConnectionStatus.h"
#include "app/shell/home/MainPageManager.h"
#include "engine/scene/World.h"

namespace quor::home {

namespace {

// One side's minus and plus buttons under its name; each tap moves that side by one step.
void SideControls(ui::Pictures& pictures, engine::Transform& page, CalibrationManager& wizard, bool left,
                  const char* part) {
  // The columns stand on either side of the picture, which spans 0.36 to 0.64: the left one runs
  // from 0.04 to 0.3, the right one from 0.7 to 0.96. On the left, minus takes 0.04 to 0.16 and
  // plus 0.18 to 0.3.
  const float x0 = left ? 0.04f : 0.7f;
  const std::string side = left ? "Left" : "Right";
  ui::Label(ui::Box((side + " name").c_str(), page, {x0, 0.62f}, {x0 + 0.26f, 0.72f}), side + " " + part, 48, kWhite);
  // Both moving pages register these same two setters with -1 or 1, so a tap does not say whether
  // an arm or a shoulder is meant; that has to come from the manager's own state.
  void (CalibrationManager::*tap)(int) =
      left ? &CalibrationManager::SetLeftArmOffset : &CalibrationManager::SetRightArmOffset;
  ui::TextButton(pictures, (side + " minus").c_str(), page, {x0, 0.4f}, {x0 + 0.12f, 0.58f}, "", kGrey, "minus.png")
      .onClick.AddPersistentListener(wizard, tap, -1);
  ui::TextButton(pictures, (side + " plus").c_str(), page, {x0 + 0.14f, 0.4f}, {x0 + 0.26f, 0.58f}, "", kBlue,
                 "plus.png")
      .onClick.AddPersistentListener(wizard, tap, 1);
}

// A page of the wizard: its title and text, and the tap controls on the two moving pages.
engine::SceneObject& StepPage(ui::Pictures& pictures, engine::Transform& parent, CalibrationManager& wizard,
                              const char* name, const char* title, const char* text, const char* part) {
  auto& page = ui::Box(name, parent, {0, 0}, {1, 1});
  ui::Label(ui::Box("Title", page.GetTransform(), {0.2f, 0.82f}, {0.8f, 0.98f}), title, 72, kWhite);
  ui::Label(ui::Box("Text", page.GetTransform(), {0.1f, 0.72f}, {0.9f, 0.82f}), text, 42, kSoft).WordWrapping(true);
  // A null part marks a page of text alone, as the start and end pages are. SideControls appends
  // the part to a std::string, which must not be given a null pointer.
  if (part) {
    SideControls(pictures, page.GetTransform(), wizard, true, part);
    SideControls(pictures, page.GetTransform(), wizard, false, part);
  }
  return page;
}

}  // namespace

void BuildCalibrationSection(const HomeManagers& m, ui::Pictures& pictures, engine::SceneObject& panel,
                             engine::SceneObject& views) {
  engine::Transform& p = panel.GetTransform();
  CalibrationManager& wizard = m.calibration;
  pictures.Add(ui::Box("Calibration picture", p, {0.36f, 0.3f}, {0.64f, 0.7f}), "calibration.png", kSoft);
  auto& starting = StepPage(pictures, p, wizard, "Calibration start page", "Arm calibration",
                            "Stand the robot on a flat table and connect it. You will set each arm, then each "
                            "shoulder, until it points straight down.",
                            nullptr);
  auto& arms = StepPage(pictures, p, wizard, "Calibration arms page", "Arms",
                        "Tap - and + until both arms point straight down.", "arm");
  auto& shoulders = StepPage(pictures, p, wizard, "Calibration shoulders page", "Shoulders",
                             "Tap - and + until both shoulders stand level.", "shoulder");
  auto& ended = StepPage(pictures, p, wizard, "Calibration end page", "Done",
                         "Save keeps this calibration; the robot uses it from now on.", nullptr);
  // Steps are matched by name as strings, so the compiler won't catch a misspelt one: its page
  // would simply not show.
  ShowWhen(views, When(wizard, "CurrentStep", "Starting"), {&starting});
  ShowWhen(views, When(wizard, "CurrentStep", "Arms"), {&arms});
  ShowWhen(views, When(wizard, "CurrentStep", "Shoulders"), {&shoulders});
  ShowWhen(views, When(wizard, "CurrentStep", "Ended"), {&ended});

  ui::TextButton(pictures, "Calibration back", p, {0.2f, 0.05f}, {0.42f, 0.19f}, "Back", kGrey, "arrow-left.png")
      .onClick.AddPersistentListener(wizard, &CalibrationManager::GoBack);
  auto& next = ui::TextButton(pictures, "Calibration next", p, {0.58f, 0.05f}, {0.8f, 0.19f}, "", kBlue);
  next.onClick.AddPersistentListener(wizard, &CalibrationManager::GoNext);
  engine::Transform& face = next.GetTransform();
  // Its text changes on the last page: the arrow and the two texts are its own parts.
  pictures.Add(ui::Box("Arrow", face, {0.05f, 0.15f}, {0.27f, 0.85f}), "arrow-right.png", kWhite);
  auto& nextText = ui::Box("Next text", face, {0.3f, 0}, {0.96f, 1});
  ui::Label(nextText, "Next", 44, kWhite);
  auto& saveText = ui::Box("Save text", face, {0.3f, 0}, {0.96f, 1});
  ui::Label(saveText, "Save", 44, kWhite);
  // Both texts share one rectangle, so one must hide: Save shows on the step Ended, Next on the
  // others. The listener is GoNext either way, so saving runs through the same call.
  ShowWhen(views, When(wizard, "CurrentStep", "Ended"), {&saveText}, {&nextText});

  // Going on needs the robot: say so while it is not connected.
  auto& hint = ui::Box("Calibration connect hint", p, {0.2f, 0.2f}, {0.8f, 0.28f});
  ui::Label(hint, "Connect the robot to go on.", 40, kOrange);
  hint.AddComponent<RobotConnectionStatus>([](RobotConnectionStatus& r) { r.fields.targetConnectionStatus = false; });

  // The quick calibration of the arms: as they stand now, or none.
  engine::Transform& s = starting.GetTransform();
  // These two buttons are children of the start page, so they come and go with it and need no
  // binding of their own.
  ui::TextButton(pictures, "Keep arms as they stand", s, {0.04f, 0.42f}, {0.32f, 0.56f}, "Keep the arms as they are",
                 kGrey)
      .onClick.AddPersistentListener(m.page, &MainPageManager::QuorCalibration);
  ui::TextButton(pictures, "Reset arms", s, {0.68f, 0.42f}, {0.96f, 0.56f}, "Reset the arms", kGrey)
      .onClick.AddPersistentListener(m.page, &MainPageManager::ResetQuorCalibration);
}

}  // namespace quor::home
