/*
 * Checks how a camera view lays a source's picture on screen: which texture coordinates it picks,
 * how it sizes and turns itself, and how synchronous frames reach its texture. The coordinate rule
 * is tested on its own as a table, then through a view fed by a source whose traits the test sets,
 * and last through the source of the running pose pipeline. Initialize comes first in the view
 * tests and sets up size, turn, picture and coordinates; ReadSync then puts its own texture and
 * coordinates in their place.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/robot/camera/ImageSourceProvider.h"
#include "app/robot/training/CameraScreen.h"
#include "engine/core/Exceptions.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/app/robot/pose/PoseFixture.h"

namespace training_tests {
namespace {

using quor::CameraScreen;
using quor::RunningMode;

// A source whose traits a test sets: the view only reads them.
class SetSource final : public quor::ImageSource {
 public:
  int textureWidth() const override { return width; }
  int textureHeight() const override { return height; }
  bool isVerticallyFlipped() const override { return vertical; }
  bool isFrontFacing() const override { return front; }
  int rotation() const override { return turn; }
  std::optional<std::string> sourceName() const override { return "set"; }
  std::vector<std::string> sourceCandidateNames() const override { return {"set"}; }
  // Empty braces make an optional without a value here, not a list with no entries.
  std::optional<std::vector<quor::ImageSourceResolution>> availableResolutions() const override { return {}; }
  bool isPrepared() const override { return true; }
  bool isPlaying() const override { return true; }
  void SelectSource(int) override {}
  engine::Routine Play() override { co_return; }
  engine::Routine Resume() override { co_return; }
  void Pause() override {}
  void Stop() override {}
  std::shared_ptr<engine::Texture> GetCurrentTexture() const override { return picture; }

  // The size matches the picture below, and width and height differ so that a view that swaps them
  // fails the size check.
  int width = 64, height = 48, turn = 0;
  bool vertical = false, front = false;
  std::shared_ptr<engine::Texture> picture = engine::Texture::Filled(64, 48, engine::Color(1, 0, 0, 1));
};

TEST(CameraScreenCoordinates, EachKindOfSourceGetsItsTextureCoordinates) {
  struct Case {
    bool front;
    int rotation;
    bool vertical;
    RunningMode mode;
    engine::Rect uv;
  };
  // A negative extent reads the texture backwards: {1, 0, -1, 1} starts at u = 1 and runs back to
  // 0. The vertical flag counts only in Async mode, so a back camera with the flag set still gets
  // {0, 0, 1, 1} in Sync. For a front camera at 90 degrees, the mirroring and the Async flip both
  // reverse the height and cancel out, which gives {0, 0, 1, 1} again.
  const Case cases[] = {
      // Back cameras: the whole picture, flipped upright when the asynchronous pictures come upside down.
      {false, 0, false, RunningMode::Async, {0, 0, 1, 1}},
      {false, 90, false, RunningMode::Sync, {0, 0, 1, 1}},
      {false, 0, true, RunningMode::Async, {0, 1, 1, -1}},
      {false, 270, true, RunningMode::Sync, {0, 0, 1, 1}},
      // Front cameras upright or upside down: mirrored across the width.
      {true, 0, false, RunningMode::Async, {1, 0, -1, 1}},
      {true, 180, false, RunningMode::Sync, {1, 0, -1, 1}},
      {true, 0, true, RunningMode::Async, {1, 1, -1, -1}},
      {true, 180, true, RunningMode::Sync, {1, 0, -1, 1}},
      // Front cameras turned a quarter: mirrored across the texture's height.
      {true, 90, false, RunningMode::Async, {0, 1, 1, -1}},
      {true, 270, false, RunningMode::Sync, {0, 1, 1, -1}},
      {true, 90, true, RunningMode::Async, {0, 0, 1, 1}},
      {true, 270, true, RunningMode::Sync, {0, 1, 1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "front " << c.front << ", " << c.rotation << " degrees, flipped " << c.vertical
                                    << ", " << quor::RunningModeName(c.mode));
    EXPECT_EQ(CameraScreen::UvRectFor(c.front, c.rotation, c.vertical, c.mode), c.uv);
  }
}

class CameraView : public ::testing::Test {
 protected:
  // The player member is built before this body runs, so it already exists when the world is asked
  // for. The object is created with a RectTransform, which is what makes the downcast of its
  // transform valid.
  CameraView() {
    auto& object = engine::CurrentWorld().CreateObject<engine::RectTransform>("Screen");
    image = &object.AddComponent<engine::RawImage>();
    screen = &object.AddComponent<CameraScreen>();
    rect = static_cast<engine::RectTransform*>(&object.GetTransform());
  }

  engine::TestPlayer player;
  engine::RawImage* image = nullptr;
  CameraScreen* screen = nullptr;
  engine::RectTransform* rect = nullptr;
};

// One view is initialized four times with differently turned sources, so each call must replace
// what the one before it set.
TEST_F(CameraView, InitializeSizesTheViewTurnsItBackAndShowsTheSourcesPicture) {
  for (int turn : {0, 90, 180, 270}) {
    SCOPED_TRACE(turn);
    SetSource source;
    source.turn = turn;
    source.front = true;
    source.vertical = true;
    screen->Initialize(source);
    // The size stays 64 by 48 at quarter turns too: the view is rotated, its sides are not
    // swapped.
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{64, 48}));
    // The view turns against the source: 90 gives 270, and the outer remainder brings 360 back to
    // 0 for an unturned source.
    EXPECT_NEAR(rect->LocalEulerAngles().z, static_cast<float>((360 - turn) % 360), 1e-3f);
    EXPECT_EQ(image->Texture(), source.picture);
    EXPECT_EQ(image->UvRect(), CameraScreen::UvRectFor(true, turn, true, RunningMode::Async));
  }
}

TEST_F(CameraView, ReadSyncMakesATextureOfTheSourcesSizeOnceAndCopiesEachFrameIntoIt) {
  SetSource source;
  source.vertical = true;
  // With no picture from the source, the texture found later can only be one that ReadSync made.
  source.picture = nullptr;
  screen->Initialize(source);
  // Initialize assumes Async mode, so the vertical flag flips the height until the first
  // synchronous frame arrives.
  EXPECT_EQ(image->UvRect(), (engine::Rect{0, 1, 1, -1}));
  platform::TextureFrame frame(64, 48, engine::TextureFormat::RGBA32);
  frame.ReadTextureOnCPU(*engine::Texture::Filled(64, 48, engine::Color(0, 0, 1, 1)));
  screen->ReadSync(frame);
  // Holding the pointer lets the later check tell a reused texture from a new one of the same
  // size.
  const std::shared_ptr<engine::Texture> made = image->Texture();
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Width(), 64);
  EXPECT_EQ(made->Height(), 48);
  EXPECT_EQ(made->GetPixel(10, 10), engine::Color(0, 0, 1, 1));
  EXPECT_EQ(image->UvRect(), (engine::Rect{0, 0, 1, 1})) << "the synchronous pictures come upright";
  frame.ReadTextureOnCPU(*engine::Texture::Filled(64, 48, engine::Color(0, 1, 0, 1)));
  screen->ReadSync(frame);
  EXPECT_EQ(image->Texture(), made) << "the same texture takes the next frame";
  EXPECT_EQ(made->GetPixel(10, 10), engine::Color(0, 1, 0, 1));
  // A 32 by 32 frame does not fit the 64 by 48 texture, so ReadSync throws. The pixel at (10, 10)
  // lies inside both sizes, which lets it show a copy that was begun before the refusal.
  platform::TextureFrame other(32, 32, engine::TextureFormat::RGBA32);
  EXPECT_THROW(screen->ReadSync(other), engine::ArgumentException);
  EXPECT_EQ(made->GetPixel(10, 10), engine::Color(0, 1, 0, 1)) << "a frame of another size changes nothing";
}

// The pipeline's own source: the test-pattern camera behind the running pose tracker.
class CameraViewOnThePipeline : public pose_tests::PoseScene {};

TEST_F(CameraViewOnThePipeline, TheViewShowsTheRunningCamerasPictureAtItsSize) {
  StartTracking();
  auto running = quor::ImageSourceProvider::ImageSource();
  ASSERT_TRUE(running);
  auto& object = engine::CurrentWorld().CreateObject<engine::RectTransform>("Screen");
  auto* image = &object.AddComponent<engine::RawImage>();
  auto* view = &object.AddComponent<CameraScreen>();
  view->Initialize(*running);
  EXPECT_EQ(static_cast<engine::RectTransform&>(object.GetTransform()).SizeDelta(), (engine::Vector2{160, 120}));
  // This has to hold first, because two null textures would also compare equal on the next line.
  ASSERT_TRUE(image->Texture());
  EXPECT_EQ(image->Texture(), running->GetCurrentTexture());
  // The camera's own traits feed the expected value, so the test does not depend on which way the
  // test pattern faces.
  EXPECT_EQ(image->UvRect(),
            CameraScreen::UvRectFor(running->isFrontFacing(), 0, running->isVerticallyFlipped(), RunningMode::Async));
}

}  // namespace
}  // namespace training_tests
