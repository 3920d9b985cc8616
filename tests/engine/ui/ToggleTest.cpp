/*
 * Checks how toggles in a group affect each other and which changes they report. MakeGroup builds
 * the scene and steps once so that the group can start; tests then tap, press keys or set values
 * in code. The three toggles share one recorder, so the recorded lines show the order of changes
 * across the group but not which toggle made them.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using ui_test::EventRecorder;
using ui_test::Lines;

namespace {

class ToggleTest : public ui_test::WidgetFixture {
 protected:
  // Three 100 x 100 toggles at x = 200, 500, 800 in one group, each with a check mark.
  void MakeGroup(bool allowSwitchOff) {
    group_ = &engine::CurrentWorld().CreateObject("group").AddComponent<engine::ToggleGroup>(
        [&](engine::ToggleGroup& g) { g.AllowSwitchOff(allowSwitchOff); });
    for (int i = 0; i < 3; ++i) {
      auto& rect =
          Panel("toggle" + std::to_string(i), nullptr, {200.0f + 300.0f * static_cast<float>(i), 250}, {100, 100});
      auto& check = Rect("check", &rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      checks_[i] = &check.GetSceneObject().AddComponent<engine::Graphic>();
      toggles_[i] = &rect.GetSceneObject().AddComponent<engine::Toggle>([&](engine::Toggle& t) {
        t.CheckGraphic(checks_[i]);
        t.Group(group_);
        t.onValueChanged.AddPersistentListener(*recorder_, &EventRecorder::Bool);
      });
    }
    player_.Step();
  }

  // These pointers are unset until MakeGroup runs, so a test must call it first.
  engine::ToggleGroup* group_;
  engine::Toggle* toggles_[3];
  engine::Graphic* checks_[3];
};

TEST_F(ToggleTest, AGroupKeepsExactlyOneToggleOnAndATapOnItLeavesItOn) {
  MakeGroup(false);
  // None was on: the group turned the first one on when it started.
  EXPECT_TRUE(toggles_[0]->IsOn());
  EXPECT_FLOAT_EQ(checks_[0]->Tint().a, 1);
  EXPECT_FLOAT_EQ(checks_[1]->Tint().a, 0);
  Tap({500, 250});
  Tap({500, 250});  // the toggle that is on stays on
  EXPECT_FALSE(toggles_[0]->IsOn());
  EXPECT_TRUE(toggles_[1]->IsOn());
  EXPECT_EQ(group_->ActiveToggles(), (std::vector<engine::Toggle*>{toggles_[1]}));
  // The first "on" is toggle 0 at the start. The first tap then turns toggle 0 off before toggle 1
  // goes on, and the second tap adds nothing.
  EXPECT_EQ(Recorded(), (Lines{"bool:on", "bool:off", "bool:on"}));
  EXPECT_FLOAT_EQ(checks_[0]->Tint().a, 0);
  EXPECT_FLOAT_EQ(checks_[1]->Tint().a, 1);
}

TEST_F(ToggleTest, AGroupThatAllowsSwitchingOffLetsTheLastToggleGo) {
  MakeGroup(true);
  EXPECT_FALSE(group_->AnyTogglesOn());
  Tap({800, 250});
  Tap({800, 250});
  EXPECT_FALSE(group_->AnyTogglesOn());
  toggles_[0]->IsOn(true);
  toggles_[1]->IsOn(true);
  group_->SetAllTogglesOff();
  // The first pair comes from the two taps. Toggle 0 then goes on, and off again as toggle 1 goes
  // on; the last "off" is SetAllTogglesOff.
  EXPECT_EQ(Recorded(), (Lines{"bool:on", "bool:off", "bool:on", "bool:off", "bool:on", "bool:off"}));
}

TEST_F(ToggleTest, ANonInteractableToggleIgnoresTapsAndCodeCanSetItWithoutNotification) {
  MakeGroup(true);
  toggles_[2]->Interactable(false);
  Tap({800, 250});
  EXPECT_FALSE(toggles_[2]->IsOn());
  toggles_[2]->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggles_[2]->IsOn());
  EXPECT_TRUE(Recorded().empty());
  // Enter on a focused toggle flips it.
  toggles_[0]->Select();
  keyboard_->Press(engine::KeyCode::Return);
  player_.Step();
  EXPECT_TRUE(toggles_[0]->IsOn());
  // Toggle 2 is not interactable, yet the group still turns it off when toggle 0 goes on.
  EXPECT_FALSE(toggles_[2]->IsOn());
}

}  // namespace
