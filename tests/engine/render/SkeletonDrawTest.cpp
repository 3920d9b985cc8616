#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/animation/SkeletonGraphic.h"
#include "tests/engine/animation/SkeletonTestData.h"

using namespace engine;

namespace {

// The test character (a red body on the root, a green arm on a bone 20 units to its right) with
// its origin at the screen point (50, 30) of a 100 x 60 screen.
class SkeletonDrawTest : public render_test::RenderFixture {
 protected:
  SkeletonDrawTest() : RenderFixture(100, 60) {
    auto& canvas = MakeCanvas("canvas");
    auto& rect = Rect("character", &canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 30}, {40, 40});
    graphic = &rect.GetSceneObject().AddComponent<SkeletonGraphic>(
        [](SkeletonGraphic& g) { g.SkeletonDataAsset(SkeletonData::Parse(skeleton_test::kCharacter, "character")); });
  }

  // The colour at a screen point, counted from the lower left as drawing does.
  Color At(int x, int y) {
    if (!frame) frame = std::make_unique<Framebuffer>(FreshFrame());
    return frame->GetPixel(x, frame->Height() - 1 - y);
  }
  void Redraw() { frame.reset(); }

  SkeletonGraphic* graphic;
  std::unique_ptr<Framebuffer> frame;
};

bool Is(Color c, Color expected) {
  return std::abs(c.r - expected.r) < 0.02f && std::abs(c.g - expected.g) < 0.02f && std::abs(c.b - expected.b) < 0.02f;
}

TEST_F(SkeletonDrawTest, AttachmentsAreDrawnWhereTheirBonesAre) {
  Color background = renderer_->ClearColor();
  player_.Step();
  EXPECT_TRUE(Is(At(50, 30), Color::Red())) << "the body on the root, at the rect's pivot";
  EXPECT_TRUE(Is(At(41, 21), Color::Red()));
  EXPECT_TRUE(Is(At(39, 30), background)) << "the body is 20 units wide";
  EXPECT_TRUE(Is(At(74, 30), Color::Green())) << "the arm, 5 units beyond its bone 20 units right of the root";
  EXPECT_TRUE(Is(At(65, 30), background));

  // The wave turns the arm bone a quarter turn: the arm now points up from (70, 30).
  graphic->AnimationState().SetAnimation(0, "wave", false);
  player_.Step(40);
  Redraw();
  EXPECT_TRUE(Is(At(70, 36), Color::Green()));
  EXPECT_TRUE(Is(At(74, 30), background));
  EXPECT_TRUE(Is(At(50, 30), Color::Red()));
}

TEST_F(SkeletonDrawTest, TheSkeletonColourAndScaleApplyToTheWholeCharacter) {
  Color background = renderer_->ClearColor();
  graphic->Skeleton().Color({1, 1, 1, 0});
  player_.Step();
  EXPECT_TRUE(Is(At(50, 30), background)) << "a colour with alpha 0 hides the character";
  EXPECT_TRUE(Is(At(74, 30), background));

  graphic->Skeleton().Color(Color::White());
  graphic->Color({1, 1, 1, 0.5f});
  player_.Step();
  Redraw();
  Color half = Color::LerpUnclamped(background, Color::Red(), 0.5f);
  EXPECT_TRUE(Is(At(50, 30), half)) << "the graphic's own colour tints the skeleton's";

  graphic->Color(Color::White());
  graphic->scale(2);
  player_.Step();
  Redraw();
  EXPECT_TRUE(Is(At(31, 30), Color::Red())) << "twice the size around the pivot";
  EXPECT_TRUE(Is(At(99, 30), Color::Green())) << "the arm's bone is now 40 pixels out";
}

}  // namespace
