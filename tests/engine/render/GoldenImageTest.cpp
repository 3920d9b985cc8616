#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GoldenImage.h"
#include "RenderFixture.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UICircle.h"
#include "engine/ui/UILineRenderer.h"

using namespace engine;

namespace {

// The stored pictures sit next to this file.
std::filesystem::path GoldenPath(const std::string& name) {
  return std::filesystem::path(__FILE__).parent_path() / "golden" / name;
}

void ExpectMatchesGolden(const Texture& picture, const std::string& name) {
  render_test::ExpectMatchesGolden(picture, GoldenPath(name));
}

// A 160 x 120 screen with one of everything the renderer draws.
class GoldenImageTest : public render_test::RenderFixture {
 protected:
  GoldenImageTest() : RenderFixture(160, 120) {
    canvas_ = &MakeCanvas("canvas");
    auto& back = Rect("background", canvas_, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    back.GetSceneObject().AddComponent<RawImage>([](RawImage& r) { r.Color(Color(0.16f, 0.18f, 0.22f, 1)); });

    // Sliced: a 16-pixel frame with 5-pixel borders stretched to 60 x 34.
    auto frame = Sprite::FromTexture(
        FramedTexture(16, 5, Color(0.9f, 0.6f, 0.1f, 1), Color::White(), Color(0.3f, 0.5f, 0.9f, 1)), {5, 5, 5, 5});
    Add<Image>("sliced", {6, 80}, {60, 34}, [&](Image& i) {
      i.Sprite(frame);
      i.Type(ImageType::Sliced);
    });
    // A sliced image without its centre whose borders are halved by a pixels-per-unit multiplier.
    Add<Image>("sliced thin", {70, 80}, {10, 34}, [&](Image& i) {
      i.Sprite(frame);
      i.Type(ImageType::Sliced);
      i.FillCenter(false);
      i.PixelsPerUnitMultiplier(2);
    });

    // Filled: radial 360 from the bottom, clockwise, at 62.5 %; radial 90 counter-clockwise;
    // horizontal from the right without a sprite.
    auto disc = Sprite::FromTexture(
        FramedTexture(16, 2, Color(0.2f, 0.8f, 0.4f, 1), Color(0.1f, 0.3f, 0.2f, 1), Color(0.5f, 1, 0.6f, 1)));
    Add<Image>("radial 360", {84, 80}, {34, 34}, [&](Image& i) {
      i.Sprite(disc);
      i.Type(ImageType::Filled);
      i.FillAmount(0.625f);
    });
    Add<Image>("radial 90", {122, 96}, {18, 18}, [&](Image& i) {
      i.Sprite(disc);
      i.Type(ImageType::Filled);
      i.FillMethod(FillMethod::Radial90);
      i.FillOrigin(static_cast<int>(Origin90::BottomLeft));
      i.FillClockwise(false);
      i.FillAmount(0.3f);
    });
    // A square sprite in a tall rect keeps its aspect, down at the pivot (the lower-left corner).
    Add<Image>("aspect", {144, 94}, {14, 22}, [&](Image& i) {
      i.Sprite(disc);
      i.PreserveAspect(true);
    });
    Add<Image>("horizontal", {122, 80}, {34, 10}, [&](Image& i) {
      i.Color(Color(0.9f, 0.2f, 0.3f, 1));
      i.Type(ImageType::Filled);
      i.FillMethod(FillMethod::Horizontal);
      i.FillOrigin(static_cast<int>(OriginHorizontal::Right));
      i.FillAmount(0.4f);
    });

    // A mask with padding around a child larger than itself and a rotated child.
    auto& masked = Rect("mask", canvas_, {0, 0}, {0, 0}, {0, 0}, {6, 40}, {50, 34});
    masked.GetSceneObject().AddComponent<RectMask2D>([](RectMask2D& m) { m.Padding({3, 3, 3, 3}); });
    Add<Image>(
        "masked", {-10, 10}, {40, 40}, [&](Image& i) { i.Sprite(frame); }, &masked);
    auto& turned = Add<Image>(
        "turned", {30, 4}, {30, 12}, [](Image& i) { i.Color(Color(0.9f, 0.9f, 0.2f, 1)); }, &masked);
    turned.GetRectTransform()->LocalEulerAngles({0, 0, 25});

    // A group at half alpha over two overlapping opaque images, with a material tint on one.
    auto& group = Rect("group", canvas_, {0, 0}, {0, 0}, {0, 0}, {62, 40}, {44, 34});
    group.GetSceneObject().AddComponent<CanvasGroup>([](CanvasGroup& g) { g.Alpha(0.5f); });
    Add<Image>(
        "red", {2, 2}, {26, 26}, [](Image& i) { i.Color(Color::Red()); }, &group);
    auto& tinted = Add<Image>(
        "green", {16, 8}, {26, 24}, [](Image& i) { i.Color(Color::White()); }, &group);
    tinted.GetMaterial().SetColor("_Color", Color(0.2f, 1, 0.2f, 1));

    // Solid and textured quads: a magnified 4 x 4 checker, a part of it, and a half-transparent
    // solid quad across both.
    std::vector<std::uint8_t> checker;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) {
        std::uint8_t v = (x + y) % 2 ? 240 : 30;
        checker.insert(checker.end(),
                       {v, v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(x == 3 ? 128 : 255)});
      }
    auto checkerTexture = Texture::Create(4, 4, checker);
    Add<RawImage>("checker", {112, 40}, {32, 32}, [&](RawImage& r) { r.Texture(checkerTexture); });
    Add<RawImage>("checker part", {146, 40}, {10, 32}, [&](RawImage& r) {
      r.Texture(checkerTexture);
      r.UvRect({0.25f, 0, 0.25f, 1});
    });
    Add<RawImage>("veil", {108, 50}, {50, 8}, [](RawImage& r) { r.Color(Color(1, 1, 1, 0.35f)); });

    // A polyline, a ring and a disc.
    Add<UILineRenderer>("line", {0, 0}, {160, 40}, [](UILineRenderer& l) {
      l.Points({{8, 6}, {36, 32}, {64, 10}, {92, 30}, {104, 8}});
      l.Thickness(3);
      l.Color(Color(0.4f, 0.8f, 1, 0.8f));
    });
    Add<UICircle>("ring", {118, 6}, {28, 28}, [](UICircle& c) {
      c.Thickness(4);
      c.Color(Color(1, 0.8f, 0.3f, 1));
    });
    Add<UICircle>("disc", {146, 10}, {12, 20}, [](UICircle& c) { c.Color(Color(0.8f, 0.4f, 1, 0.7f)); });
    player_.Step();
  }

  // A rect anchored at the lower-left corner of its parent, at `position` (its lower-left corner).
  template <class T, class Init>
  T& Add(const std::string& name, Vector2 position, Vector2 size, Init init, RectTransform* parent = nullptr) {
    auto& rt = Rect(name, parent ? parent : canvas_, {0, 0}, {0, 0}, {0, 0}, position, size);
    return rt.GetSceneObject().AddComponent<T>(init);
  }

  RectTransform* canvas_;
};

TEST_F(GoldenImageTest, TheCanvasLooksAsStored) {
  ASSERT_EQ(renderer_->Output().Width(), 160);
  ExpectMatchesGolden(*renderer_->Output().ToTexture(), "canvas.png");
}

TEST_F(GoldenImageTest, AnOffScreenRenderOfASubtreeShowsItAloneUnderItsParentsGroupsAndMasks) {
  SceneObject& group = canvas_->Find("group")->GetSceneObject();
  auto path = std::filesystem::temp_directory_path() / ("quor-group-" + std::to_string(::getpid()) + ".png");
  CanvasRenderer::RenderToPng(group, {62, 40, 44, 34}, path);
  auto picture = ImageCodec::Load(path);
  std::filesystem::remove(path);
  ExpectMatchesGolden(*picture, "group.png");
  // The group's alpha carries over: the red image alone is half transparent.
  EXPECT_NEAR(picture->GetPixel(4, 30).a, 0.5f, 0.01f);
  EXPECT_NEAR(picture->GetPixel(4, 30).r, 1, 0.01f);
}

}  // namespace
