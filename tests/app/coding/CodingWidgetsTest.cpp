/*
 * Tests three small interface widgets, each on a scene of its own: one sets the canvas scaling
 * from the screen's size and density, one animates arrows that tell whether a list can scroll, and
 * one plays a sound when its button is clicked. The tests change an input, such as the screen, the
 * content's position or a click, and step the player where the widget needs an update. They then
 * read the result from the scaler, the arrow's animation track or the recorded sounds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/coding/widgets/ButtonSoundPlayer.h"
#include "app/coding/widgets/CanvasScalerMatcher.h"
#include "app/coding/widgets/ScrollRectAnimatedArrows.h"
#include "engine/animation/SkeletonData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/RecordingAudioSink.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/SimulatedScreen.h"
#include "tests/engine/animation/SkeletonTestData.h"

namespace {

struct ScreenCase {
  int width, height;
  float dpi;
  bool tablet;
};

class CanvasScalerMatcherTest : public ::testing::TestWithParam<ScreenCase> {};

// The simulated screen is put in the store before the canvas is made, so the first step already
// gives the canvas that size. The matcher is added only after that step and needs one more to do
// its work.
TEST_P(CanvasScalerMatcherTest, TheCanvasMatchesHalfwayOnATabletAndOnTheHeightOtherwise) {
  const ScreenCase c = GetParam();
  engine::TestPlayer player{0.02};
  player.Context().Store().Set<engine::ScreenDriver>(
      std::make_shared<engine::SimulatedScreen>(c.width, c.height, c.dpi));
  auto& canvas = engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
  canvas.AddComponent<engine::Canvas>();
  auto& scaler = canvas.AddComponent<engine::CanvasScaler>();
  player.Step();  // the canvas takes the screen's size
  auto& matcher = canvas.AddComponent<quor::CanvasScalerMatcher>();
  player.Step();
  EXPECT_EQ(matcher.IsTablet(), c.tablet);
  EXPECT_FLOAT_EQ(scaler.MatchWidthOrHeight(), c.tablet ? 0.5f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasScalerMatcherTest,
                         ::testing::Values(ScreenCase{1920, 1080, 160, true},   // 13.8 in, 1.78 to 1
                                           ScreenCase{1920, 1080, 440, false},  // 5.0 in
                                           ScreenCase{2400, 1080, 160, false},  // 2.22 to 1
                                           ScreenCase{1080, 1920, 160, true},   // held upright
                                           ScreenCase{1920, 1080, 0, false}));  // density unknown

TEST(CanvasScalerMatcherTest, TheDiagonalIsMeasuredInInchesAtTheScreensDensity) {
  engine::TestPlayer player{0.02};
  player.Context().Store().Set<engine::ScreenDriver>(std::make_shared<engine::SimulatedScreen>(1920, 1080, 160));
  auto& canvas = engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
  canvas.AddComponent<engine::Canvas>();
  canvas.AddComponent<engine::CanvasScaler>();
  player.Step();
  auto& matcher = canvas.AddComponent<quor::CanvasScalerMatcher>();
  player.Step();
  // The square root of 1920² + 1080² is about 2202.9, and divided by 160 that is 13.77.
  EXPECT_NEAR(matcher.DeviceDiagonalSizeInInches(), 13.77f, 0.01f);
}

// A list view 200 high over content 500 high, its arrows on the test character whose "wave",
// "blink" and "idle" stand for appearing, disappearing and idling; a tolerance of 10.
class ScrollArrowsTest : public ::testing::Test {
 protected:
  ScrollArrowsTest() {
    auto& canvas = engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
    canvas.AddComponent<engine::Canvas>();
    auto arrow = [&](const char* name) {
      auto& o = engine::CreateRect(name, &canvas.GetTransform()).GetSceneObject();
      return &o.AddComponent<engine::SkeletonGraphic>([](engine::SkeletonGraphic& g) {
        g.SkeletonDataAsset(engine::SkeletonData::Parse(skeleton_test::kCharacter, "character"));
      });
    };
    up = arrow("up");
    down = arrow("down");
    auto& view = engine::CreateRect("view", &canvas.GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 200}})
                     .GetSceneObject();
    // Anchored to the top edge of the view and stretched to its width, so y = 0 shows the top of
    // the content and a growing y scrolls down.
    content = &engine::CreateRect("content", &view.GetTransform(), {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 500}});
    view.AddComponent<engine::ScrollRect>([this, &view](engine::ScrollRect& s) {
      s.Content(content);
      s.Viewport(view.GetRectTransform());
      // With no limits on the movement, the position that ScrollTo sets is the one the arrows
      // measure.
      s.MovementType(engine::ScrollMovementType::Unrestricted);
    });
    arrows = &view.AddComponent<quor::ScrollRectAnimatedArrows>([this](quor::ScrollRectAnimatedArrows& a) {
      a.fields.ArrowUp = up;
      a.fields.ArrowDown = down;
      a.fields.AnimationAppear = "wave";
      a.fields.AnimationDisappear = "blink";
      a.fields.AnimationIdle = "idle";
      a.fields.tolerance = 10;
    });
    player.Step();
  }
  void ScrollTo(float y) {
    content->AnchoredPosition({0, y});
    player.Step();
  }
  // Reads track 0 and marks a looping entry in the text, so a test can tell the lasting idle from
  // a one-time animation. An empty track reads as "nothing".
  static std::string Playing(engine::SkeletonGraphic* arrow) {
    auto entry = arrow->AnimationState().GetCurrent(0);
    return entry ? entry->AnimationName() + (entry->Loop() ? " looping" : "") : "nothing";
  }

  engine::TestPlayer player{0.02};
  engine::SkeletonGraphic* up = nullptr;
  engine::SkeletonGraphic* down = nullptr;
  engine::RectTransform* content = nullptr;
  quor::ScrollRectAnimatedArrows* arrows = nullptr;
};

// The limit itself does not count: at 10 the arrow stays away and at 11 it appears. Scrolling back
// to the top plays the disappearance.
TEST_F(ScrollArrowsTest, TheUpArrowAppearsOnlyOnceTheContentIsScrolledPastTheTolerance) {
  ScrollTo(10);
  EXPECT_FALSE(arrows->CanScrollUp()) << "exactly the tolerance";
  EXPECT_EQ(Playing(up), "nothing");
  ScrollTo(11);
  EXPECT_TRUE(arrows->CanScrollUp());
  EXPECT_EQ(Playing(up), "wave");
  // Long enough for the appearance to run out and hand over to the idle.
  player.StepSeconds(0.6);
  EXPECT_EQ(Playing(up), "idle looping") << "the idle follows the appearance";
  ScrollTo(0);
  EXPECT_FALSE(arrows->CanScrollUp());
  EXPECT_EQ(Playing(up), "blink");
}

TEST_F(ScrollArrowsTest, TheDownArrowShowsWhileMoreThanTheToleranceLiesBelowTheView) {
  ScrollTo(0);
  EXPECT_TRUE(arrows->CanScrollDown()) << "300 below the view";
  EXPECT_EQ(Playing(down), "wave");
  // The content reaches 500 - 200 = 300 below the view at the top of the list. At 290 only 10 are
  // left, which is the tolerance and not more.
  ScrollTo(290);
  EXPECT_FALSE(arrows->CanScrollDown()) << "exactly the tolerance below";
  EXPECT_EQ(Playing(down), "blink");
  arrows->CanScrollDown(false);
  EXPECT_EQ(Playing(down), "blink") << "setting the same value does nothing";
}

TEST(ButtonSoundPlayerTest, EveryClickOfTheButtonPlaysItsSoundAndNothingPlaysOnItsOwn) {
  engine::TestPlayer player{0.02};
  // Installed before the button is made, so that a sound played as the components wake is recorded
  // too.
  auto& sink = engine::RecordingAudioSink::Install();
  engine::SceneObject* made = nullptr;
  {
    engine::ConstructionScope scope;
    made = &engine::CreateObject("button");
    made->AddComponent<engine::Button>();
    made->AddComponent<engine::AudioSource>(
        [](engine::AudioSource& s) { s.Clip(engine::AudioClip::Make("click", 0.1)); });
    // Added after the button and the audio source, the two components on the same object that it
    // ties together.
    made->AddComponent<quor::ButtonSoundPlayer>();
  }
  auto& button = *made->GetComponent<engine::Button>();
  player.Step(2);
  // Either nothing was played at the start, or the first play has a stop time, which means it was
  // cut off.
  EXPECT_TRUE(sink.ClipNames().empty() || sink.Played().front().stoppedAt) << "the wake play is taken back";
  sink.Clear();
  engine::PointerEventData click;
  button.OnPointerClick(click);
  // No step lies between the clicks, so the second comes while the 0.1 s clip of the first could
  // still sound, and it must be recorded as a play of its own.
  button.OnPointerClick(click);
  EXPECT_EQ(sink.ClipNames(), (std::vector<std::string>{"click", "click"}));
}

}  // namespace
