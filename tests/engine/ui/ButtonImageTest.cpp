/*
 * Drives a button with simulated taps and counts how many reach its click event, then checks the
 * range of an image's fill amount. The fixture builds the scene once per test; Tap presses and
 * releases at the button's centre and steps the player until the pointer has nothing pending.
 * Clicks land in a counter on a separate object, so the tests read one number for the whole path
 * from pointer to listener.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/SimulatedPointer.h"

namespace {

struct Counter : engine::Component {
  int clicks = 0;
  void Clicked() { ++clicks; }
};

// A 200 x 200 button at the centre of a 1000 x 500 screen, inside a panel with a canvas group.
class ButtonTest : public ui_test::UiFixture {
 protected:
  ButtonTest() {
    pointer_ = &engine::SimulatedPointer::Install();
    engine::CurrentWorld().CreateObject("events").AddComponent<engine::EventSystem>();
    auto& canvas = MakeCanvas("canvas");
    auto& panel = Rect("panel", &canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    group_ = &panel.GetSceneObject().AddComponent<engine::CanvasGroup>();
    auto& rect = Rect("button", &panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    rect.GetSceneObject().AddComponent<engine::Graphic>();
    counter_ = &engine::CreateObject("counter").AddComponent<Counter>();
    button_ = &rect.GetSceneObject().AddComponent<engine::Button>(
        [&](engine::Button& b) { b.onClick.AddPersistentListener(*counter_, &Counter::Clicked); });
  }

  // The button covers x 400..600 and y 150..350, so this point is its centre. A failed ASSERT here
  // returns from Tap alone; the calling test still goes on.
  void Tap() {
    pointer_->Press({500, 250});
    pointer_->Release();
    ASSERT_TRUE(player_.StepUntil([&] { return pointer_->Pending() == 0; }, 20));
  }

  engine::SimulatedPointer* pointer_;
  engine::CanvasGroup* group_;
  engine::Button* button_;
  Counter* counter_;
};

TEST_F(ButtonTest, ATapClicksAnInteractableButtonOnce) {
  Tap();
  EXPECT_EQ(counter_->clicks, 1);
}

TEST_F(ButtonTest, AButtonThatIsNotInteractableOrSitsInANonInteractableGroupDoesNotClick) {
  button_->Interactable(false);
  Tap();
  button_->Interactable(true);
  group_->Interactable(false);
  Tap();
  // One count covers both taps: each had just one of the two switches off, so either is enough to
  // block the click.
  EXPECT_EQ(counter_->clicks, 0);
  group_->Interactable(true);
  Tap();
  EXPECT_EQ(counter_->clicks, 1);
}

TEST(ImageTest, TheFillAmountStaysWithinZeroAndOne) {
  engine::TestPlayer player;
  auto& image = engine::CreateObject("image").AddComponent<engine::Image>();
  EXPECT_FLOAT_EQ(image.FillAmount(), 1);
  struct Case {
    float set, read;
  };
  // NaN needs its own row because it fails every ordered comparison, so a plain min/max clamp can
  // hand it back unchanged.
  for (Case c : {Case{0.25f, 0.25f}, Case{-1, 0}, Case{2, 1}, Case{std::numeric_limits<float>::quiet_NaN(), 0}}) {
    image.FillAmount(c.set);
    EXPECT_FLOAT_EQ(image.FillAmount(), c.read) << c.set;
  }
}

}  // namespace
