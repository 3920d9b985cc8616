#include <filesystem>

#include "engine/graphics/ImageCodec.h"
#include "engine/render/CanvasRenderer.h"
#include "platform/pose/LandmarkRecording.h"
#include "tests/app/robot/pose/PoseFixture.h"

namespace pose_tests {
namespace {

class OverlayAndFeedThreadTest : public PoseScene {
 protected:
  int ShownPoints() const {
    int n = 0;
    for (int i = 0; i < 33; ++i) n += (*annotation)[i]->isActiveInHierarchy();
    return n;
  }
  int ShownBones() const {
    const quor::ConnectionListAnnotation2D& bones = *annotation->fields.connectionListAnnotation;
    int n = 0;
    for (int i = 0; i < bones.count(); ++i) n += bones[i]->isActiveInHierarchy();
    return n;
  }
};

TEST_F(OverlayAndFeedThreadTest, TheOverlayShowsTheArmsTorsoAndLegsOfEachListWhereTheMappingPutsThem) {
  StartTracking();
  EXPECT_EQ(annotation->fields.landmarkListAnnotation->count(), 33);
  EXPECT_EQ(annotation->fields.connectionListAnnotation->count(), 35);
  player.Step(3);
  EXPECT_TRUE(annotation->isActiveInHierarchy());
  // Mask 86: points 11 to 16 and 23 to 32, and the 18 bones among them.
  for (int i = 0; i < 33; ++i)
    EXPECT_EQ((*annotation)[i]->isActiveInHierarchy(), (i >= 11 && i <= 16) || i >= 23) << "point " << i;
  EXPECT_EQ(ShownBones(), 18);
  // The test pattern is a front-facing camera, so the overlay is mirrored: x = 1 - (xMax - w * nx),
  // y = yMax - h * ny in the 320 x 240 picture.
  EXPECT_TRUE(overlay->isMirrored());
  player.Step();
  const auto current = solution->CurrentTracking();
  ASSERT_NE(current, nullptr);
  // The overlay drew the list handed over last; compare with the list the feed gave for it.
  const engine::Rect rect = annotation->GetAnnotationLayerRect();
  EXPECT_FLOAT_EQ(rect.width, 320);
  EXPECT_FLOAT_EQ(rect.XMin(), -160);
  // The arms hang still in the first second, so the list drawn and the one published agree.
  const platform::NormalizedLandmark l = current->at(11);
  const engine::Vector2 at = (*annotation)[11]->LocalPosition();
  EXPECT_NEAR(at.x, 1 - (rect.XMax() - rect.width * l.x), 0.01f);
  EXPECT_NEAR(at.y, rect.YMax() - rect.height * l.y, 0.01f);

  // Nobody in view: the whole skeleton hides, and a second picture without a person changes nothing.
  overlay->DrawLater(nullptr);
  EXPECT_TRUE(overlay->isStale());
  overlay->SyncNow();
  EXPECT_FALSE(annotation->isActiveInHierarchy());
  overlay->DrawLater(nullptr);
  EXPECT_FALSE(overlay->isStale());

  // A list of fewer than 33 landmarks hides the points without one and the bones touching them.
  auto shorter = std::make_shared<platform::NormalizedLandmarkList>(*current);
  shorter->resize(25);
  annotation->Draw(shorter.get(), quor::BodyParts::All);
  EXPECT_EQ(ShownPoints(), 25);
  // Of the 35 bones, those with both ends below 25.
  int expected = 0;
  for (const auto& [a, b] : quor::PoseLandmarkListAnnotation2D::Connections_) expected += a < 25 && b < 25;
  EXPECT_EQ(ShownBones(), expected);
  annotation->Draw(current.get(), quor::BodyParts::All);
  EXPECT_EQ(ShownPoints(), 33);
  EXPECT_EQ(ShownBones(), 35);
}

TEST_F(OverlayAndFeedThreadTest, TheOverlayOverTheTestPatternLooksAsStored) {
  Build();
  // Sizes for a small picture (the declared ones suit a phone's screen).
  annotation->SetConnectionWidth(3);
  annotation->SetLandmarkSize({7, 7});
  annotation->SetLeftLandmarkColor({1, 0.5f, 0, 1});
  auto& renderer = engine::CanvasRenderer::Get();
  renderer.RequestFrames(true);
  player.Step();
  auto started = driver->StartAI();
  Await(started);
  player.StepSeconds(2.0);  // arms on their way up
  picture->Texture(camera->CurrentTexture());
  player.Step(2);
  const auto path = std::filesystem::canonical(__FILE__).parent_path() / "golden" / "overlay.png";
  auto shot = renderer.Output().ToTexture();
  const char* update = std::getenv("QUOR_UPDATE_GOLDEN");
  if (update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    engine::ImageCodec::SavePng(*shot, path);
    GTEST_SKIP() << "rewrote " << path;
  }
  auto golden = engine::ImageCodec::Load(path);
  ASSERT_EQ(golden->Width(), shot->Width());
  ASSERT_EQ(golden->Height(), shot->Height());
  int off = 0;
  for (std::size_t i = 0; i < shot->Pixels().size(); ++i)
    off += std::abs(int(shot->Pixels()[i]) - int(golden->Pixels()[i])) > 3;
  if (off) engine::ImageCodec::SavePng(*shot, std::filesystem::current_path() / "actual-overlay.png");
  EXPECT_EQ(off, 0);
}

TEST_F(OverlayAndFeedThreadTest, ThePoolNeverHoldsMoreThanTenFramesAndSkipsPicturesWhenAllAreInside) {
  // A tracker far behind: nothing comes back for 100 s.
  feedSettings.pacing = platform::LandmarkFeedSettings::Pacing::Clocked;
  feedSettings.latencySeconds = 100;
  Build();
  player.Step();
  auto started = driver->StartAI();
  player.StepSeconds(1.0);
  EXPECT_EQ(solution->FramePool().FrameCount(), 10);
  EXPECT_EQ(feed->FramesHeld(), 10);
  EXPECT_EQ(feed->ResultsDelivered(), 0);
}

TEST_F(OverlayAndFeedThreadTest, AFeedRecordedFromTheGeneratorReplaysToTheSameSamples) {
  const auto file = std::filesystem::temp_directory_path() / ("quor-pose-" + std::to_string(::getpid()) + ".txt");
  feedSettings.recordFile = file;
  StartTracking();
  // The sixteen samples of every update, with their times.
  std::vector<std::vector<float>> first, second;
  auto record = [this](std::vector<std::vector<float>>& into) {
    std::vector<float> v;
    for (const auto* s :
         {&driver->RightHipLandmark3D(), &driver->LeftHipLandmark3D(), &driver->RightShoulderLandmark3D(),
          &driver->LeftShoulderLandmark3D(), &driver->RightElbowLandmark3D(), &driver->LeftElbowLandmark3D(),
          &driver->RightWristLandmark3D(), &driver->LeftWristLandmark3D(), &driver->RightHipLandmark2D(),
          &driver->LeftHipLandmark2D(), &driver->RightShoulderLandmark2D(), &driver->LeftShoulderLandmark2D(),
          &driver->RightElbowLandmark2D(), &driver->LeftElbowLandmark2D(), &driver->RightWristLandmark2D(),
          &driver->LeftWristLandmark2D()})
      v.insert(v.end(), {(*s)->Landmark()->X, (*s)->Landmark()->Y, (*s)->Landmark()->Z, (*s)->Time()});
    into.push_back(v);
  };
  const int resultsBeforeFirst = feed->ResultsDelivered();
  {
    auto c = driver->OnTrackingUpdated.Connect([&] { record(first); });
    player.StepSeconds(2.0);  // arms down, raised into the T-pose, held
  }
  driver->StopAI();
  auto recording = platform::LandmarkRecording::Load(file);
  std::filesystem::remove(file);
  EXPECT_EQ(recording.Results().size(), static_cast<size_t>(feed->ResultsDelivered()));
  feedSettings.recordFile.clear();
  feed->Source(std::make_shared<platform::LandmarkRecording>(recording));
  auto again = driver->StartAI();
  Await(again);
  // Both starts wait for the camera's first picture of their own run, so each run is as far along
  // when its samples begin.
  EXPECT_EQ(feed->ResultsDelivered(), resultsBeforeFirst);
  {
    auto c = driver->OnTrackingUpdated.Connect([&] { record(second); });
    player.StepSeconds(2.0);
  }
  ASSERT_EQ(first.size(), 120u);
  // The replay gives the very numbers the generator gave, update by update.
  ASSERT_EQ(second.size(), first.size());
  size_t differ = 0;
  while (differ < first.size() && second[differ] == first[differ]) ++differ;
  EXPECT_EQ(differ, first.size()) << "the runs part at update " << differ;
  EXPECT_NE(first.front(), first.back());
}

}  // namespace
}  // namespace pose_tests
