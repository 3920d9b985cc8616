#include <atomic>
#include <functional>
#include <thread>

#include "platform/pose/LandmarkRecording.h"
#include "tests/app/robot/pose/PoseFixture.h"

namespace pose_tests {
namespace {

using platform::NormalizedLandmarkList;

class PosePipelineThreadTest : public PoseScene {
 protected:
  // The sixteen samples, 3D then 2D, as numbers.
  std::vector<float> Samples() const {
    std::vector<float> out;
    auto add = [&](const std::optional<quor::TimedLandmark>& s) {
      if (!s) return;
      out.insert(out.end(), {s->Landmark()->X, s->Landmark()->Y, s->Landmark()->Z, s->Time()});
    };
    for (auto get : {&quor::AIcontroller::RightHipLandmark3D, &quor::AIcontroller::LeftHipLandmark3D,
                     &quor::AIcontroller::RightShoulderLandmark3D, &quor::AIcontroller::LeftShoulderLandmark3D,
                     &quor::AIcontroller::RightElbowLandmark3D, &quor::AIcontroller::LeftElbowLandmark3D,
                     &quor::AIcontroller::RightWristLandmark3D, &quor::AIcontroller::LeftWristLandmark3D,
                     &quor::AIcontroller::RightHipLandmark2D, &quor::AIcontroller::LeftHipLandmark2D,
                     &quor::AIcontroller::RightShoulderLandmark2D, &quor::AIcontroller::LeftShoulderLandmark2D,
                     &quor::AIcontroller::RightElbowLandmark2D, &quor::AIcontroller::LeftElbowLandmark2D,
                     &quor::AIcontroller::RightWristLandmark2D, &quor::AIcontroller::LeftWristLandmark2D})
      add((driver->*get)());
    return out;
  }
};

TEST_F(PosePipelineThreadTest, TheSixteenSamplesComeFromANewListOnlyInTheDriversOrder) {
  StartTracking();
  const std::array<int, 8> indices = {24, 23, 12, 11, 14, 13, 16, 15};
  int updates = 0;
  // Inside the update the lists the driver took are still the published ones (the next are
  // published at the end of the frame).
  auto onUpdate = driver->OnTrackingUpdated.Connect([&] {
    ++updates;
    std::vector<float> expected;
    for (const auto* list : {&*solution->CurrentTracking3D()}) {
      for (int i : indices) {
        const auto& l = (*list)[static_cast<size_t>(i)];
        expected.insert(expected.end(), {l.x, l.y, l.z});
      }
    }
    for (int i : indices) {
      const auto& l = (*solution->CurrentTracking())[static_cast<size_t>(i)];
      expected.insert(expected.end(), {l.x, l.y, l.z});
    }
    std::vector<float> samples = Samples(), values;
    for (size_t i = 0; i < samples.size(); i += 4)
      values.insert(values.end(), {samples[i], samples[i + 1], samples[i + 2]});
    EXPECT_EQ(values, expected);
  });
  player.Step(5);
  ASSERT_EQ(updates, 5);
  // Facing the camera: the left shoulder lies to the right of the right one in the image.
  EXPECT_GT(driver->LeftShoulderLandmark2D()->Landmark()->X, driver->RightShoulderLandmark2D()->Landmark()->X);

  // Nobody in view: no new list, no update, the same sample objects.
  feed->Source(std::make_shared<FunctionSource>([](std::int64_t) { return platform::PoseResult{}; }));
  driver->StopAI();
  auto restarted = driver->StartAI();
  Await(restarted);
  // A result that came back just before the stop is still published at the next frame end.
  player.Step(2);
  const auto kept = driver->RightWristLandmark3D()->Landmark();
  const auto published = solution->CurrentTracking();
  updates = 0;
  player.Step(10);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(driver->RightWristLandmark3D()->Landmark(), kept);
  EXPECT_EQ(solution->CurrentTracking(), published);
}

TEST_F(PosePipelineThreadTest, ImageAndWorldListsArriveUnpairedAndOnlyANewWorldListRaisesTheUpdate) {
  // Even frames bring the image list only, odd frames the world list only.
  source = std::make_shared<FunctionSource>([g = generator](std::int64_t t) {
    platform::PoseResult r = g->ResultAt(t);
    if ((t / 16667) % 2 == 0) {
      r.worldLandmarks = nullptr;
    } else {
      r.landmarks = nullptr;
    }
    return r;
  });
  StartTracking();
  int images = 0, worlds = 0, updates = 0;
  auto a = solution->OnTrackingUpdated.Connect([&] { ++images; });
  auto b = solution->OnTracking3DUpdated.Connect([&] { ++worlds; });
  auto c = driver->OnTrackingUpdated.Connect([&] { ++updates; });
  player.Step(20);
  EXPECT_GE(images, 9);
  EXPECT_GE(worlds, 9);
  EXPECT_EQ(images + worlds, 20);
  EXPECT_EQ(updates, worlds);
}

TEST_F(PosePipelineThreadTest, ResultsArePublishedInTurnAtTheEndOfTheirArrivalFrameAndTheLastOneStays) {
  auto hand = std::make_shared<HandTracker>();
  Build();
  platform::Services::Register<platform::IPoseTracker>(hand);
  player.Step();
  auto started = driver->StartAI();
  Await(started);
  auto make = [this](float shift) {
    auto l = generator->ResultAt(0).landmarks;
    auto moved = std::make_shared<NormalizedLandmarkList>(*l);
    for (auto& p : *moved) p.x += shift;
    return std::shared_ptr<const NormalizedLandmarkList>(moved);
  };
  const auto one = make(0.01f), two = make(0.02f), three = make(0.03f);
  std::vector<const NormalizedLandmarkList*> seen;
  std::vector<std::int64_t> frames;
  auto watch = solution->OnTrackingUpdated.Connect([&] {
    seen.push_back(solution->CurrentTracking().get());
    frames.push_back(engine::Time::FrameCount());
  });
  hand->Deliver({one, two, nullptr, three});
  EXPECT_TRUE(seen.empty());  // nothing before the frame's end
  const std::int64_t arrival = engine::Time::FrameCount() + 1;
  player.Step();
  EXPECT_EQ(seen, (std::vector<const NormalizedLandmarkList*>{one.get(), two.get(), three.get()}));
  EXPECT_EQ(frames, (std::vector<std::int64_t>{arrival, arrival, arrival}));
  EXPECT_EQ(solution->CurrentTracking(), three);
  // A picture without a person publishes nothing and the last list stays.
  hand->Deliver({nullptr});
  player.Step(2);
  EXPECT_EQ(solution->CurrentTracking(), three);
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(PosePipelineThreadTest, OnePictureAFrameEntersTheGraphAndARestartWaitsForAPictureOfItsOwn) {
  auto hand = std::make_shared<HandTracker>();
  Build();
  platform::Services::Register<platform::IPoseTracker>(hand);
  // For every frame handed over: the app frame, and how many pictures the camera had taken.
  std::vector<std::int64_t> frames, pictures;
  hand->onFrame = [&] {
    frames.push_back(engine::Time::FrameCount());
    pictures.push_back(camera->ImagesDelivered());
  };
  player.Step();
  auto started = driver->StartAI();
  Await(started);
  player.Step(10);
  driver->StopAI();
  const std::int64_t picturesAtStop = camera->ImagesDelivered();
  const size_t firstRun = frames.size();
  ASSERT_GT(firstRun, 10u);
  auto again = driver->StartAI();
  Await(again);
  player.Step(10);
  ASSERT_GT(frames.size(), firstRun + 10);
  // The restarted run begins with a picture the camera took after it started again, not with the
  // last one of the stopped run.
  EXPECT_GT(pictures[firstRun], picturesAtStop);
  EXPECT_GT(pictures.front(), 0);
  // Never two frames in one app frame, also in the frame a run starts in.
  for (size_t i = 1; i < frames.size(); ++i) EXPECT_LT(frames[i - 1], frames[i]) << "frame " << i;
}

TEST_F(PosePipelineThreadTest, AChangeBecomesASampleInTheUpdateAfterTheFrameEndThatPublishedIt) {
  // The right arm rises at 0.5 s of the run; the source notes when it first gave the raised arm.
  auto changed = std::make_shared<std::atomic<bool>>(false);
  source = std::make_shared<FunctionSource>([g = generator, changed](std::int64_t t) {
    platform::PoseKeyframe pose = g->PoseAt(0);
    if (t >= 500000) {
      pose.rightArmPitch = 0;
      changed->store(true);
    }
    return g->Landmarks(pose);
  });
  StartTracking();
  const float before = (*generator->Landmarks(generator->PoseAt(0)).worldLandmarks)[16].y;
  std::int64_t handedOver = -1, published = -1, sampled = -1;
  auto onPublish = solution->OnTracking3DUpdated.Connect([&] {
    if (published < 0 && (*solution->CurrentTracking3D())[16].y != before) published = engine::Time::FrameCount();
  });
  auto onSample = driver->OnTrackingUpdated.Connect([&] {
    if (sampled < 0 && driver->RightWristLandmark3D() && driver->RightWristLandmark3D()->Landmark()->Y != before)
      sampled = engine::Time::FrameCount();
  });
  for (int i = 0; i < 120 && sampled < 0; ++i) {
    player.Step();
    if (handedOver < 0 && changed->load()) handedOver = engine::Time::FrameCount();
  }
  // The frame handed over at the end of frame k gives its result during the hand-over (the frame
  // loop's end-of-frame step); the publication posted then runs in the same frame end, after the
  // routines, and the driver's update of frame k + 1 takes the sample: one frame of engine time.
  ASSERT_GE(handedOver, 0);
  EXPECT_EQ(published, handedOver);
  EXPECT_EQ(sampled, handedOver + 1);
}

}  // namespace
}  // namespace pose_tests
