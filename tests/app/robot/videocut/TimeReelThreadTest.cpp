#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/app/robot/videocut/CutterFixture.h"

namespace videocut_tests {
namespace {

// A reel's picture is the clip's picture at its time when it is closer to that picture than the
// encoder's loss allows and closer to it than to the picture of any other slot's time.
constexpr double kSamePicture = 3.0;

// The cutter with a reel of `slots` image slots.
class TimeReelThreadTest : public CutterScene, public testing::WithParamInterface<int> {
 protected:
  TimeReelThreadTest() : CutterScene(GetParam()) {}

  // The times the slots of a reel of n stand for: 0, 1/(n-1), ... 1 of the clip.
  std::vector<double> SlotTimes(double duration) const {
    std::vector<double> times;
    const auto n = static_cast<double>(reel.size());
    for (double i = 0; i < n; ++i) times.push_back(n > 1 ? duration * i / (n - 1) : 0.0);
    return times;
  }

  // Checks that every slot shows the clip's picture at its own time, decoded directly.
  void ExpectReelOf(const fs::path& clip, double duration) {
    const std::vector<double> times = SlotTimes(duration);
    std::vector<std::vector<std::uint8_t>> decoded;
    decoded.reserve(times.size());
    for (double t : times) decoded.push_back(videotest::FrameAt(clip, t));
    for (std::size_t i = 0; i < reel.size(); ++i) {
      SCOPED_TRACE(testing::Message() << "slot " << i << " at " << times[i] << " s");
      ASSERT_TRUE(reel[i]->Texture());
      const auto shown = PixelsOf(*reel[i]->Texture());
      const double own = videotest::MeanDifference(shown, decoded[i]);
      EXPECT_LT(own, kSamePicture);
      for (std::size_t j = 0; j < reel.size(); ++j)
        if (j != i) {
          EXPECT_LT(own, videotest::MeanDifference(shown, decoded[j])) << "slot " << j;
        }
    }
  }
};

TEST_P(TimeReelThreadTest, TheReelShowsTheClipsPicturesAtEvenTimesFromStartToEnd) {
  ASSERT_TRUE(LoadThroughFront(Clips::main));
  ExpectReelOf(Clips::main, cutter->Duration());
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_FALSE(cutter->ThumbnailModeActive());
  EXPECT_FALSE(cutter->FrameExtractionPending());
  EXPECT_EQ(cutterUi->lastVideo(), cutter->MediaPath());
}

INSTANTIATE_TEST_SUITE_P(Slots, TimeReelThreadTest, testing::Values(1, 2, 6));

// The cutter with a reel of six slots.
class ReelThreadTest : public CutterScene {
 protected:
  ReelThreadTest() : CutterScene(6) {}
  std::vector<const engine::Texture*> Shown() const {
    std::vector<const engine::Texture*> shown;
    for (auto* slot : reel) shown.push_back(slot->Texture().get());
    return shown;
  }
};

TEST_F(ReelThreadTest, WhileTheReelIsBuiltTheTimeSliderIsDisabledAndStillAndTheVideoMutedAndHidden) {
  front->Load(Clips::main.string(), "");
  // Checked between frames from the second on in thumbnail mode, once the controls had a frame's
  // update to follow it.
  bool sawBuilding = false;
  int framesBuilding = 0;
  ASSERT_TRUE(player.RunUntil(
      [&] {
        framesBuilding = cutter->ThumbnailModeActive() ? framesBuilding + 1 : 0;
        if (framesBuilding > 1) {
          sawBuilding = true;
          EXPECT_TRUE(front->IsLoading());
          EXPECT_TRUE(loading->ActiveSelf());
          EXPECT_FALSE(timeSlider->Interactable());
          EXPECT_TRUE(Video().Muted());
          EXPECT_FALSE(renderer->ActiveSelf());
          EXPECT_FALSE(cutter->IsAvailable());
          EXPECT_EQ(time->CurrentTime(), 0.0);
        }
        return !front->IsLoading();
      },
      20.0));
  EXPECT_TRUE(sawBuilding);
  player.Step();
  EXPECT_TRUE(timeSlider->Interactable());
  EXPECT_FALSE(Video().Muted());
  EXPECT_TRUE(renderer->ActiveSelf());
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_NEAR(cutter->CurrentTime(), 0.0, 1e-9);
}

TEST_F(ReelThreadTest, TheSamePathKeepsItsReelAndANewPathBuildsANewOne) {
  ASSERT_TRUE(LoadThroughFront(Clips::main));
  const auto first = Shown();
  ASSERT_TRUE(first[0]);
  ASSERT_TRUE(LoadThroughFront(Clips::main));
  EXPECT_EQ(Shown(), first);
  ASSERT_TRUE(LoadThroughFront(Clips::other));
  const auto second = Shown();
  for (std::size_t i = 0; i < reel.size(); ++i) EXPECT_NE(second[i], first[i]) << i;
  EXPECT_EQ(cutterUi->lastVideo(), fs::absolute(Clips::other).string());
  EXPECT_NEAR(cutter->Duration(), 2.0, 0.05);
}

// A reel without slots has nothing to build: the loading text is shown and hidden again at once,
// and the front's loading ends.
class EmptyReelThreadTest : public CutterScene {
 protected:
  EmptyReelThreadTest() : CutterScene(0) {}
};

TEST_F(EmptyReelThreadTest, AReelWithoutSlotsHidesItsLoadingTextAgain) {
  ASSERT_TRUE(LoadThroughFront(Clips::main));
  EXPECT_FALSE(loading->ActiveSelf());
  EXPECT_FALSE(cutter->ThumbnailModeActive());
  EXPECT_TRUE(cutter->IsAvailable());
}

// Two thumbnails asked for at once each get the picture of their own time, one extraction at a
// time, in the order asked (no reel is built meanwhile: there are no slots).
TEST_F(EmptyReelThreadTest, AThumbnailAskedForWhileAnotherIsPendingGetsItsOwnPicture) {
  ASSERT_TRUE(LoadIntoCutter(Clips::main));
  auto early = cutter->GetThumbnail(0.1f, 90, true, true);
  auto late = cutter->GetThumbnail(0.9f, 90, true, true);
  EXPECT_TRUE(cutter->FrameExtractionPending());
  ASSERT_TRUE(player.RunUntil([&] { return early.IsCompleted() && late.IsCompleted(); }));
  ASSERT_TRUE(early.IsCompletedSuccessfully());
  ASSERT_TRUE(late.IsCompletedSuccessfully());
  ASSERT_NE(early.Result(), late.Result());
  const auto atEarly = videotest::FrameAt(Clips::main, 0.4);
  const auto atLate = videotest::FrameAt(Clips::main, 3.6);
  EXPECT_LT(videotest::MeanDifference(PixelsOf(*early.Result()), atEarly), kSamePicture);
  EXPECT_LT(videotest::MeanDifference(PixelsOf(*late.Result()), atLate), kSamePicture);
  EXPECT_GT(videotest::MeanDifference(PixelsOf(*late.Result()), atEarly), kSamePicture);
  EXPECT_FALSE(cutter->FrameExtractionPending());
  EXPECT_EQ(early.Result()->Width(), 160);
  EXPECT_EQ(early.Result()->Height(), 120);
}

}  // namespace
}  // namespace videocut_tests
