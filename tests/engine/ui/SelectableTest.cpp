/*
 * Checks how a button changes its selection state under pointer, keyboard, group and focus
 * changes, and how it shows that state. Pointer and keyboard input is queued and takes effect when
 * RunPointer, Tap or player_.Step runs, so checks come after one of these. The state is read both
 * from CurrentSelectionState and from the tint that the button gives its graphic.
 */
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/core/Time.h"
#include "engine/input/Keyboard.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

using engine::Color;
using engine::SelectionState;
using ui_test::Lines;

namespace {

// A 200 x 100 button at (500, 250) inside a full-screen group, with colours that tell the states
// apart and no fade, and a second button at (150, 100).
class SelectableTest : public ui_test::WidgetFixture {
 protected:
  SelectableTest() {
    auto& panel = Rect("panel", canvas_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    group_ = &panel.GetSceneObject().AddComponent<engine::CanvasGroup>();
    auto& rect = Panel("button", &panel, {500, 250}, {200, 100});
    button_ = &rect.GetSceneObject().AddComponent<engine::Button>([&](engine::Button& b) {
      engine::ColorBlock colors;
      colors.normalColor = Color{1, 1, 1, 1};
      colors.highlightedColor = Color{0.9f, 0.9f, 0.9f, 1};
      colors.pressedColor = Color{0.5f, 0.5f, 0.5f, 1};
      colors.selectedColor = Color{0.8f, 0.8f, 0.8f, 1};
      colors.disabledColor = Color{0.3f, 0.3f, 0.3f, 0.5f};
      colors.fadeDuration = 0;
      b.Colors(colors);
      b.onClick.AddPersistentListener(*recorder_, &ui_test::EventRecorder::Clicked);
    });
    graphic_ = rect.GetSceneObject().GetComponent<engine::Graphic>();
    other_ = &Panel("other", &panel, {150, 100}, {100, 100}).GetSceneObject().AddComponent<engine::Button>();
  }

  // Red alone tells the states apart, since the colours set above have different red values: 1,
  // 0.9, 0.5, 0.8 and 0.3.
  float Tint() const { return graphic_->Tint().r; }

  engine::CanvasGroup* group_;
  engine::Button* button_;
  engine::Graphic* graphic_;
  engine::Button* other_;
};

TEST_F(SelectableTest, TheTargetGraphicShowsHoverPressSelectionAndDisabledStates) {
  pointer_->MoveTo({500, 250});
  RunPointer();
  EXPECT_EQ(button_->CurrentSelectionState(), SelectionState::Highlighted);
  EXPECT_FLOAT_EQ(Tint(), 0.9f);
  pointer_->Press();
  RunPointer();
  EXPECT_EQ(button_->CurrentSelectionState(), SelectionState::Pressed);
  EXPECT_FLOAT_EQ(Tint(), 0.5f);
  pointer_->Release();
  // The pointer has to leave, or hovering could hide the selected colour checked below.
  pointer_->Leave();
  RunPointer();
  // The tap gave the button the focus.
  EXPECT_EQ(events_->CurrentSelectedGameObject(), &button_->GetSceneObject());
  EXPECT_FLOAT_EQ(Tint(), 0.8f);
  // The group disables the button from above; the button's own Interactable flag is not touched.
  group_->Interactable(false);
  player_.Step();
  EXPECT_EQ(button_->CurrentSelectionState(), SelectionState::Disabled);
  EXPECT_EQ(graphic_->Tint(), (Color{0.3f, 0.3f, 0.3f, 0.5f}));
  group_->Interactable(true);
  Tap({150, 100});  // the focus moves to the other button
  EXPECT_EQ(events_->CurrentSelectedGameObject(), &other_->GetSceneObject());
  EXPECT_FLOAT_EQ(Tint(), 1.0f);
}

TEST_F(SelectableTest, TheTintFadesOverTheFadeDurationInUnscaledTime) {
  engine::ColorBlock colors = button_->Colors();
  colors.fadeDuration = 0.1f;
  button_->Colors(colors);
  engine::Time::TimeScale(0);  // a paused game still shows its buttons react
  pointer_->MoveTo({500, 250});
  // The tint runs from 1 to 0.9, so midway through it must lie strictly between them. The six
  // further steps below bring the total to about 0.15 s, past the end of the fade.
  player_.Step(3);  // about 0.05 s of the 0.1 s fade
  EXPECT_GT(Tint(), 0.9f);
  EXPECT_LT(Tint(), 1.0f);
  player_.Step(6);
  EXPECT_FLOAT_EQ(Tint(), 0.9f);
}

TEST_F(SelectableTest, EnterClicksTheFocusedButtonAndEscapeIsTheBackKeyWhenNothingTakesIt) {
  int backs = 0;
  auto connection = engine::Keyboard::Get().BackPressed.Connect([&] { ++backs; });
  // This press must not click: the list checked below holds a single click, the one made after
  // Select.
  keyboard_->Press(engine::KeyCode::Return);  // nothing has the focus yet
  player_.Step();
  button_->Select();
  keyboard_->Press(engine::KeyCode::Return);
  keyboard_->Press(engine::KeyCode::Escape);
  player_.Step();
  EXPECT_EQ(Recorded(), (Lines{"click"}));
  EXPECT_EQ(backs, 1);
  // The button was focused when it was disabled, and the keypad's Enter must then add no second
  // click.
  button_->Interactable(false);
  keyboard_->Press(engine::KeyCode::KeypadEnter);
  player_.Step();
  EXPECT_EQ(Recorded(), (Lines{"click"}));
}

TEST_F(SelectableTest, AFocusedObjectThatIsDeactivatedLosesTheFocus) {
  button_->Select();
  button_->GetSceneObject().SetActive(false);
  player_.Step();
  EXPECT_EQ(events_->CurrentSelectedGameObject(), nullptr);
  // Activating the object again does not give the focus back, so the button returns to Normal and
  // not to Selected.
  button_->GetSceneObject().SetActive(true);
  player_.Step();
  EXPECT_EQ(events_->CurrentSelectedGameObject(), nullptr);
  EXPECT_EQ(button_->CurrentSelectionState(), SelectionState::Normal);
}

}  // namespace
