/*
 * Checks when the canvas renderer redraws, by watching the version of its output, and that what it
 * then shows equals a fresh drawing of the scene. The fixture builds one scene, keeps pointers to
 * the parts the tests alter and steps once, so its tests start from a finished, idle frame. A test
 * notes the version, makes a change, steps the player and compares: one more means a single
 * redraw, the same number means none. The last test does without the fixture and covers a run that
 * has no renderer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UILineRenderer.h"

using namespace engine;

namespace {

// A small screen with two canvases: a masked panel in a group holding two overlapping images,
// a raw image with its own texture and a line; the second canvas holds one image over all.
class RedrawTest : public render_test::RenderFixture {
 protected:
  RedrawTest() : RenderFixture(64, 48) {
    auto& canvas = MakeCanvas("canvas");
    auto& panel = Rect("panel", &canvas, {0, 0}, {0, 0}, {0, 0}, {4, 4}, {40, 30});
    group_ = &panel.GetSceneObject().AddComponent<CanvasGroup>();
    mask_ = &panel.GetSceneObject().AddComponent<RectMask2D>();
    sprite_ = Sprite::FromTexture(FramedTexture(8, 2, Color::Blue(), Color::White(), Color::Red()), {2, 2, 2, 2});
    other_ = Sprite::FromTexture(FramedTexture(8, 1, Color::Green(), Color::Black(), Color::White()));
    // The panel starts at (4, 4), so this rect spans x from -1 to 29 on screen and the mask cuts
    // off what lies left of 4.
    auto& a = Rect("a", &panel, {0, 0}, {0, 0}, {0, 0}, {-5, 2}, {30, 20});
    imageA_ = &a.GetSceneObject().AddComponent<Image>([&](Image& i) {
      i.Sprite(sprite_);
      i.Type(ImageType::Sliced);
    });
    // On screen this spans x 19 to 39 and y 14 to 34, over part of "a", so that sibling order
    // matters.
    auto& b = Rect("b", &panel, {0, 0}, {0, 0}, {0, 0}, {15, 10}, {20, 20});
    imageB_ = &b.GetSceneObject().AddComponent<Image>([&](Image& i) {
      i.Type(ImageType::Filled);
      i.FillAmount(0.6f);
      i.Color(Color(1, 1, 0, 0.8f));
    });
    texture_ = FramedTexture(4, 1, Color::Red(), Color::Green(), Color::Blue());
    auto& raw = Rect("raw", &canvas, {0, 0}, {0, 0}, {0, 0}, {46, 4}, {14, 14});
    raw_ = &raw.GetSceneObject().AddComponent<RawImage>([&](RawImage& r) { r.Texture(texture_); });
    auto& line = Rect("line", &canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {64, 48});
    line_ = &line.GetSceneObject().AddComponent<UILineRenderer>([](UILineRenderer& l) {
      l.Points({{4, 40}, {30, 44}, {60, 38}});
      l.Thickness(2);
    });
    auto& front = MakeCanvas("front", 1);
    // The line below passes through this square (at x = 48 its y is 40.4, inside 30 to 42), so the
    // order of the two canvases can be seen.
    auto& top = Rect("top", &front, {0, 0}, {0, 0}, {0, 0}, {48, 30}, {12, 12});
    top_ = &top.GetSceneObject().AddComponent<Image>([](Image& i) { i.Color(Color(1, 0, 1, 1)); });
    frontCanvas_ = front.GetSceneObject().GetComponent<Canvas>();
    backCanvas_ = canvas.GetSceneObject().GetComponent<Canvas>();
    player_.Step();
  }

  // Plain pointers do not own: the components belong to their scene objects, so top_ may not be
  // used after the case that destroys its object.
  CanvasGroup* group_;
  RectMask2D* mask_;
  std::shared_ptr<Sprite> sprite_, other_;
  std::shared_ptr<Texture> texture_;
  Image *imageA_, *imageB_, *top_;
  RawImage* raw_;
  UILineRenderer* line_;
  Canvas *frontCanvas_, *backCanvas_;
};

TEST_F(RedrawTest, EveryVisibleChangeIsRedrawnInTheNextFrameAndTheFrameAfterStaysIdle) {
  struct Case {
    std::string what;
    std::function<void()> change;
  };
  // The cases run in this order on one scene and build on each other. Disabling the group shows
  // only because its alpha was lowered just before, and enabling something needs the earlier case
  // that disabled it.
  std::vector<Case> cases = {
      {"a graphic's colour", [&] { imageB_->Color(Color(0, 1, 1, 0.8f)); }},
      {"an image's type", [&] { imageA_->Type(ImageType::Simple); }},
      {"an image's sprite", [&] { imageA_->Sprite(other_); }},
      {"a fill amount", [&] { imageB_->FillAmount(0.3f); }},
      {"a fill method", [&] { imageB_->FillMethod(FillMethod::Horizontal); }},
      {"a fill origin", [&] { imageB_->FillOrigin(1); }},
      {"a rect's position",
       [&] {
         imageA_->GetRectTransform()->AnchoredPosition({0, 5});
       }},
      {"a rect's size",
       [&] {
         imageA_->GetRectTransform()->SizeDelta({36, 24});
       }},
      {"a local scale",
       [&] {
         imageB_->GetRectTransform()->LocalScale({0.5f, 0.5f, 1});
       }},
      {"a rotation",
       [&] {
         imageB_->GetRectTransform()->LocalEulerAngles({0, 0, 30});
       }},
      {"the sibling order", [&] { imageB_->GetTransform().SetAsFirstSibling(); }},
      {"a deactivated object", [&] { imageA_->GetSceneObject().SetActive(false); }},
      {"a reactivated object", [&] { imageA_->GetSceneObject().SetActive(true); }},
      {"a disabled graphic", [&] { top_->Enabled(false); }},
      {"an enabled graphic", [&] { top_->Enabled(true); }},
      {"a canvas group's alpha", [&] { group_->Alpha(0.4f); }},
      {"a disabled canvas group", [&] { group_->Enabled(false); }},
      {"a mask's padding",
       [&] {
         // By now "a" spans x 4 to 40 and y 9 to 33, wholly inside the mask (4 to 44, 4 to 34).
         // Without this padding, disabling the mask in the next case would change no pixel.
         mask_->Padding({3, 3, 12, 3});
       }},
      {"a disabled mask", [&] { mask_->Enabled(false); }},
      {"a material tint", [&] { imageA_->GetMaterial().SetColor("_Color", Color(0.5f, 1, 0.5f, 1)); }},
      {"a raw image's uv rect",
       [&] {
         // This must come before the texture is filled with one value, after which any part of it
         // would look alike.
         raw_->UvRect({0, 0, 0.5f, 0.5f});
       }},
      {"a texture's pixels", [&] { texture_->SetPixels(std::vector<std::uint8_t>(std::size_t{4} * 4 * 4, 200)); }},
      {"a line's points",
       [&] {
         line_->Points({{4, 30}, {60, 44}});
       }},
      {"a line's thickness", [&] { line_->Thickness(5); }},
      {"a canvas's sorting order", [&] { frontCanvas_->SortingOrder(-1); }},
      {"a disabled canvas", [&] { backCanvas_->Enabled(false); }},
      {"an enabled canvas", [&] { backCanvas_->Enabled(true); }},
      {"a graphic added at run time",
       [&] {
         // The corner from (1, 1) to (7, 7) is clear of the other graphics, so the new image shows
         // even with its canvas now sorted behind.
         auto& rt = Rect("late", &frontCanvas_->GetTransform(), {0, 0}, {0, 0}, {0, 0}, {1, 1}, {6, 6});
         rt.GetSceneObject().AddComponent<Image>();
       }},
      {"a destroyed object", [&] { Destroy(top_->GetSceneObject()); }},
      {"a destroyed texture", [&] { texture_->Destroy(); }},
      {"the screen size", [&] { screen_->Resize(60, 50); }},
  };
  for (const Case& c : cases) {
    std::uint64_t before = renderer_->Output().Version();
    // A copy, because the output itself is drawn over by the next step.
    Framebuffer shown = renderer_->Output();
    c.change();
    player_.Step();
    EXPECT_EQ(renderer_->Output().Version(), before + 1) << c.what << " was not redrawn";
    EXPECT_FALSE(SamePixels(shown, renderer_->Output())) << c.what << " changed no pixel, so it proves nothing";
    // Catches a redraw that happens but works from stale cached state.
    EXPECT_TRUE(SamePixels(renderer_->Output(), FreshFrame())) << c.what << ": the screen differs from a fresh drawing";
    // A change that stayed marked as pending would raise the version again here.
    player_.Step(2);
    EXPECT_EQ(renderer_->Output().Version(), before + 1) << "idle frames after " << c.what << " redrew";
  }
}

// Setters given the value they already hold must not count as changes, or code that assigns every
// frame would keep the screen redrawing.
TEST_F(RedrawTest, ChangesThatShowNothingNewAndLayoutPassesLeaveTheScreenIdle) {
  std::uint64_t before = renderer_->Output().Version();
  imageB_->Color(imageB_->Color());
  imageA_->GetRectTransform()->AnchoredPosition(imageA_->GetRectTransform()->AnchoredPosition());
  imageA_->GetTransform().LocalScale(imageA_->GetTransform().LocalScale());
  group_->Alpha(group_->Alpha());
  Canvas::ForceUpdateCanvases();
  player_.Step(5);
  EXPECT_EQ(renderer_->Output().Version(), before);
}

TEST_F(RedrawTest, NoFramesAreDrawnOnceTheDisplayStopsAskingUntilItAsksAgain) {
  renderer_->RequestFrames(false);
  std::uint64_t before = renderer_->Output().Version();
  imageB_->Color(Color::Red());
  player_.Step(3);
  EXPECT_EQ(renderer_->Output().Version(), before);
  // The colour set while frames were off is not lost, and the three skipped frames are not made
  // up: one step draws once, with the new colour.
  renderer_->RequestFrames(true);
  player_.Step();
  EXPECT_EQ(renderer_->Output().Version(), before + 1);
  EXPECT_TRUE(SamePixels(renderer_->Output(), FreshFrame()));
}

TEST(HeadlessRenderTest, AHeadlessRunMakesNoRendererAndDrawsNothing) {
  TestPlayer player;
  auto& o = CurrentWorld().CreateObject<RectTransform>("canvas");
  o.AddComponent<Canvas>();
  auto& child = CurrentWorld().CreateObject<RectTransform>("image", &o.GetTransform());
  auto& image = child.AddComponent<Image>();
  player.Step();
  // Changes to a graphic must also work when there is no renderer to hear of them.
  image.Color(Color::Red());
  image.FillAmount(0.5f);
  player.Step(3);
  EXPECT_EQ(CanvasRenderer::Find(), nullptr);
}

}  // namespace
