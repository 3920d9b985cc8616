#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/robot/videocut/CutterFixture.h"

namespace videocut_tests {
namespace {

// The cutter on the four-second clip, loaded and ready, with no reel to build.
class CutterPlaybackThreadTest : public CutterScene {
 protected:
  CutterPlaybackThreadTest() : CutterScene(0) {}
  void SetUp() override { ASSERT_TRUE(LoadIntoCutter(Clips::main)); }

  // Plays until the player stops by itself, noting the furthest position seen while it played.
  double PlayUntilStopped() {
    double furthest = 0;
    EXPECT_TRUE(player.StepUntil(
        [&] {
          if (cutter->IsPlaying()) furthest = std::max(furthest, cutter->CurrentTime());
          return !cutter->IsPlaying();
        },
        600));
    return furthest;
  }
};

TEST_F(CutterPlaybackThreadTest, AReadyClipStandsAtTheSelectionStartWithTheWholeClipSelected) {
  EXPECT_TRUE(cutter->IsLoaded());
  EXPECT_TRUE(cutter->IsAvailable());
  EXPECT_NEAR(cutter->Duration(), 4.0, 0.05);
  EXPECT_EQ(cutter->SelectionStart(), 0.0);
  EXPECT_EQ(cutter->SelectionEnd(), cutter->Duration());
  EXPECT_EQ(cutter->MediaPath(), fs::absolute(Clips::main).string());
  EXPECT_TRUE(log.HasInfo("LoadClip " + Clips::main.string()));
  player.Step();
  EXPECT_EQ(totalLabel->Text(), "00:04");
  EXPECT_EQ(timeSlider->MaxValue(), static_cast<float>(cutter->Duration()));
}

// Each bound moves only when the range slider changed it by more than 0.01 of the clip, and the
// player seeks to the bound that moved: the end when both did.
TEST_F(CutterPlaybackThreadTest, ABoundMovesOnlyBeyondTheToleranceAndThePlayerSeeksToTheBoundThatMoved) {
  struct Case {
    float low, high;                       // the range slider's new values
    float startNormalized, endNormalized;  // the selection afterwards
    double position;                       // the player's position afterwards, as a fraction of the clip
  };
  const Case cases[] = {
      {0.005f, 1.0f, 0.0f, 1.0f, 0.0},   // too small a move: nothing, no seek
      {0.3f, 1.0f, 0.3f, 1.0f, 0.3},     // the start moves and is sought
      {0.3f, 0.995f, 0.3f, 1.0f, 0.3},   // too small for the end
      {0.31f, 0.9f, 0.3f, 0.9f, 0.9},    // the start stays (0.01 is not more), the end moves
      {0.5f, 0.8f, 0.5f, 0.8f, 0.8},     // both move: the end wins
      {0.52f, 0.8f, 0.52f, 0.8f, 0.52},  // a move of 0.02 counts
  };
  const double duration = cutter->Duration();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.low << " " << c.high);
    range->SetValues(c.low, c.high);
    EXPECT_FLOAT_EQ(cutter->startNormalized(), c.startNormalized);
    EXPECT_FLOAT_EQ(cutter->endNormalized(), c.endNormalized);
    EXPECT_DOUBLE_EQ(cutter->SelectionStart(), duration * cutter->startNormalized());
    EXPECT_DOUBLE_EQ(cutter->SelectionEnd(), duration * cutter->endNormalized());
    EXPECT_NEAR(cutter->CurrentTime(), duration * c.position, 1e-4);
    EXPECT_NEAR(cutter->ClippedDuration(), duration * (c.endNormalized - c.startNormalized), 1e-4);
  }
}

TEST_F(CutterPlaybackThreadTest, PlayingStopsAtTheSelectionEndAndGoesBackToItsStart) {
  Video().Muted(true);
  range->SetValues(0.25f, 0.5f);
  EXPECT_NEAR(cutter->CurrentTime(), 2.0, 1e-6);  // both bounds moved: the end was sought
  cutter->EnsureTime(0.2);
  auto played = cutter->Play();
  EXPECT_TRUE(played.IsCompletedSuccessfully());
  EXPECT_TRUE(cutter->IsPlaying());
  // Playing before the selection start goes there first.
  EXPECT_NEAR(cutter->CurrentTime(), 1.0, 1e-6);
  const double furthest = PlayUntilStopped();
  EXPECT_LE(furthest, 2.0 + 2 * player.FrameSeconds());
  EXPECT_GT(furthest, 2.0 - 2 * player.FrameSeconds());
  EXPECT_NEAR(cutter->CurrentTime(), 1.0, 1e-6);
  EXPECT_TRUE(log.HasInfo("Video end reached"));
  // The time slider follows: back at 0 of the selected span.
  player.Step();
  EXPECT_NEAR(time->CurrentTime(), 0.0, 1e-6);
  EXPECT_EQ(currentLabel->Text(), "00:00");
}

TEST_F(CutterPlaybackThreadTest, MovingTheEndWhilePlayingSeeksToItThenPlaybackStopsAndJumpsBackToTheStart) {
  Video().Muted(true);
  engine::Forget(cutter->Play());
  player.StepSeconds(0.3);
  ASSERT_TRUE(cutter->IsPlaying());
  range->SetValues(0.0f, 0.6f);
  EXPECT_NEAR(cutter->CurrentTime(), 2.4, 1e-6);
  const double from = Now();
  PlayUntilStopped();
  EXPECT_LE(Now() - from, 3 * player.FrameSeconds());
  EXPECT_NEAR(cutter->CurrentTime(), 0.0, 1e-6);
}

TEST_F(CutterPlaybackThreadTest, ThePlayButtonStartsAgainFromTheSelectionStartWhenTheTimeSliderSitsAtItsEnd) {
  Video().Muted(true);
  range->SetValues(0.25f, 0.75f);
  player.Step();
  ASSERT_FLOAT_EQ(timeSlider->MaxValue(), static_cast<float>(cutter->ClippedDuration()));
  // The user drags the time slider to the end of the span.
  timeSlider->Value(timeSlider->MaxValue());
  EXPECT_TRUE(time->Seeking());
  EXPECT_NEAR(cutter->CurrentTime(), 3.0, 1e-5);
  EXPECT_EQ(currentLabel->Text(), "00:02");

  buttons->PlayMedia();
  EXPECT_TRUE(cutter->IsPlaying());
  EXPECT_NEAR(cutter->CurrentTime(), 1.0, 1e-5);
  EXPECT_TRUE(log.HasInfo("Video played"));
  player.Step();
  EXPECT_EQ(playLabel->Text(), "Pause");
  EXPECT_TRUE(cover->ActiveSelf());
  player.StepSeconds(0.5);
  // Playing, the time slider follows the player again.
  EXPECT_FALSE(time->Seeking());
  EXPECT_NEAR(time->CurrentTime(), cutter->ClippedCurrentTime(), 1e-9);
  EXPECT_NEAR(timeSlider->Value(), static_cast<float>(cutter->ClippedCurrentTime()), 1e-5);

  buttons->PlayMedia();
  EXPECT_FALSE(cutter->IsPlaying());
  EXPECT_TRUE(log.HasInfo("Video stopped"));
  player.Step();
  EXPECT_EQ(playLabel->Text(), "Play");
  EXPECT_FALSE(cover->ActiveSelf());
}

TEST_F(CutterPlaybackThreadTest, AClipThatCannotBeOpenedRaisesTheErrorAndKeepsTheCutterPrepared) {
  std::vector<std::string> errors;
  auto connection = cutter->VideoError.Connect(
      [&](quor::VideoCutterController&, const std::string& text) { errors.push_back(text); });
  const std::string missing = (Clips::scratch->Root() / "missing.mp4").string();
  cutter->LoadClip(missing, true);
  ASSERT_TRUE(player.RunUntil([&] { return !errors.empty(); }));
  EXPECT_EQ(errors, std::vector<std::string>{"FileNotFound"});
  EXPECT_TRUE(cutter->AutoPlay);
  EXPECT_TRUE(cutter->IsLoaded());
  EXPECT_TRUE(log.HasError("Video player error FileNotFound"));
}

TEST(SliderTimeFormat, TimesShowAsMinutesAndSecondsAndNegativeOnesAsWholeSeconds) {
  struct Case {
    double seconds;
    const char* shown;
  };
  const Case cases[] = {{0, "00:00"},     {0.99, "00:00"}, {59.999, "00:59"}, {60, "01:00"}, {75.6, "01:15"},
                        {6000, "100:00"}, {-1.5, "-2"},    {-0.2, "-1"},      {-61, "-61"}};
  for (const Case& c : cases) EXPECT_EQ(quor::SliderTimeScript::FormatTime(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace videocut_tests
