/*
 * Plays the fade, move and text colour tweens of AnimationUtils on a small canvas and checks the
 * values seen frame by frame. Sample starts a tween as a routine on the fixture's owner, steps the
 * player by 0.1 s and reads the animated property after each step, so a test gets the whole course
 * of a tween as a list. The curve and channel helpers are called directly, without a frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/coding/kit/AnimationUtils.h"
#include "engine/async/Waits.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectPlacement.h"

namespace coding_tests {
namespace {

using quor::AnimationUtils;

struct Owner : engine::Component {};

// Runs tweens on a component of a fresh context, one frame of 0.1 s at a time.
class AnimationKitTest : public ::testing::Test {
 protected:
  // The move test counts on these places: zone starts at x = 0 and target stands at x = 100.
  AnimationKitTest() : player(0.1) {
    auto& canvas = engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
    canvas.AddComponent<engine::Canvas>();
    zone = &engine::CreateRect("zone", &canvas.GetTransform(), {});
    target = &engine::CreateRect("target", &canvas.GetTransform(),
                                 {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {100, 100}});
    group = &zone->GetSceneObject().AddComponent<engine::CanvasGroup>();
    owner = &zone->GetSceneObject().AddComponent<Owner>();
    player.Step();
  }

  // The values `read` gives at the start and after each frame until the routine ends.
  template <class Read>
  std::vector<float> Sample(engine::Routine routine, Read read) {
    std::vector<float> values;
    auto handle = owner->StartRoutine(std::move(routine));
    values.push_back(read());
    // Twenty steps of 0.1 s make 2 s, twice the longest tween here, so a tween that never ends
    // fails the check below instead of hanging the test.
    for (int i = 0; i < 20 && handle.IsRunning(); ++i) {
      player.Step();
      values.push_back(read());
    }
    EXPECT_FALSE(handle.IsRunning()) << "the tween never ended";
    return values;
  }

  engine::TestPlayer player;
  engine::RectTransform* zone = nullptr;
  engine::RectTransform* target = nullptr;
  engine::CanvasGroup* group = nullptr;
  Owner* owner = nullptr;
};

TEST_F(AnimationKitTest, ALinearFadeShowsElapsedOverDurationAndEndsExactly) {
  group->Alpha(0);
  auto values = Sample(AnimationUtils::FadeToTargetAsync(group, 1, 0.5f, engine::AnimationCurve::Linear(0, 0, 1, 1)),
                       [&] { return group->Alpha(); });
  ASSERT_GE(values.size(), 5u);
  // One update adds 0.1 / 0.5 = 0.2. The first reading comes before any step by Sample, so
  // StartRoutine itself has already applied one update.
  EXPECT_NEAR(values[0], 0.2f, 1e-5f) << "the first frame sees two updates";
  EXPECT_NEAR(values[1], 0.4f, 1e-5f);
  EXPECT_NEAR(values[2], 0.6f, 1e-5f);
  EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(AnimationKitTest, AnOvershootingCurveGoesPastTheTargetAndSettlesOnIt) {
  // The middle key gives 0 + 1.2 * 100 = 120 at 0.5 s, a time the 0.1 s steps land on.
  engine::AnimationCurve overshoot({{0, 0}, {0.5f, 1.2f}, {1, 1}});
  auto values = Sample(AnimationUtils::MoveToTargetAsync(zone, target, 1.0f, overshoot),
                       [&] { return zone->AnchoredPosition().x; });
  float highest = 0;
  for (float v : values) highest = std::max(highest, v);
  EXPECT_NEAR(highest, 120, 0.5f) << "20 % past the target half-way";
  EXPECT_EQ(values.back(), 100.0f);
}

TEST_F(AnimationKitTest, AZeroDurationCompletesAtOnceWithTheEndValue) {
  // Zero elapsed of zero would be 0 / 0, so the end of the curve has to be given without dividing.
  EXPECT_EQ(AnimationUtils::CalculateCurvePercent(0, 0, engine::AnimationCurve::Linear(0, 0, 1, 1)), 1.0f);
  group->Alpha(0);
  auto handle =
      owner->StartRoutine(AnimationUtils::FadeToTargetAsync(group, 1, 0, engine::AnimationCurve::Linear(0, 0, 1, 1)));
  // No step is made here: the routine has to finish inside StartRoutine.
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(group->Alpha(), 1.0f);
}

TEST_F(AnimationKitTest, TextColourChannelsSaturateInsteadOfWrapping) {
  // Unclamped, this is 306, which an unsigned byte would wrap to 50; the next one is -51, which
  // would wrap to 205.
  EXPECT_EQ(AnimationUtils::Blend(0, 255, 1.2f), 255) << "an overshoot stays at full";
  EXPECT_EQ(AnimationUtils::Blend(255, 0, 1.2f), 0) << "and at nothing below";
  EXPECT_EQ(AnimationUtils::Blend(0, 255, 0.5f), 127) << "truncated toward zero";
  EXPECT_EQ(AnimationUtils::ToChannel(2.0f), 255);
  EXPECT_EQ(AnimationUtils::ToChannel(-1.0f), 0);
  auto& label = zone->GetSceneObject().AddComponent<engine::RichTextLabel>();
  label.Color(engine::Color::White());
  engine::AnimationCurve overshoot({{0, 0}, {0.5f, 1.5f}, {1, 1}});
  // The target is given in bytes but the label reads back 0 to 1. At the peak red would be 1 + 1.5
  // * (0 - 1) = -0.5 without the clamp.
  std::vector<float> reds = Sample(AnimationUtils::ChangeTextColorAsync(&label, {0, 0, 0, 255}, 1.0f, overshoot),
                                   [&] { return label.Color().r; });
  for (float r : reds) EXPECT_GE(r, 0.0f);
  EXPECT_EQ(label.Color(), (engine::Color{0, 0, 0, 1}));
}

}  // namespace
}  // namespace coding_tests
