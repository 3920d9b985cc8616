#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/render/Framebuffer.h"
#include "engine/render/PixelMath.h"
#include "engine/render/Rasterizer.h"

using engine::Color;
using engine::Framebuffer;
using engine::Rasterizer;
using engine::Rect;
using engine::Vector2;

namespace {

// The corners of a screen rectangle in DrawContext order.
std::array<Vector2, 4> Box(float x0, float y0, float x1, float y1) {
  return {{{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}}};
}

// Alpha of a pixel given in screen terms (column x, row y counted from the bottom).
float AlphaAt(const Framebuffer& fb, int x, int y) { return fb.GetPixel(x, fb.Height() - 1 - y).a; }

TEST(BlendingTest, SourceOverMatchesTheCompositingFormulaForEveryMixOfOpacities) {
  // out.a = s.a + d.a (1 - s.a); out.rgb = (s.rgb s.a + d.rgb d.a (1 - s.a)) / out.a.
  struct Case {
    Color dst, src;
  };
  const Case cases[] = {
      {Color(0, 0, 1, 1), Color(1, 0, 0, 1)},
      {Color(0, 0, 1, 1), Color(1, 0, 0, 0.5f)},
      {Color(0, 0, 1, 0.5f), Color(1, 0, 0, 0.5f)},
      {Color(0, 0, 0, 0), Color(0.2f, 0.6f, 1, 0.3f)},
      {Color(1, 1, 1, 0.25f), Color(0, 0, 0, 0.75f)},
      {Color(0.5f, 0.25f, 0.75f, 0.8f), Color(1, 1, 0, 0)},
      {Color(0.1f, 0.9f, 0.3f, 0.1f), Color(0.9f, 0.1f, 0.6f, 0.9f)},
      {Color(1, 0, 0, 1), Color(0, 1, 0, 0.02f)},
  };
  for (const Case& c : cases) {
    Framebuffer fb(2, 2);
    fb.Clear(c.dst);
    Rasterizer r(fb);
    r.FillQuad(Box(0, 0, 2, 2), c.src);
    float a = c.src.a + c.dst.a * (1 - c.src.a);
    auto channel = [&](float s, float d) { return a > 0 ? (s * c.src.a + d * c.dst.a * (1 - c.src.a)) / a : 0; };
    Color expected(channel(c.src.r, c.dst.r), channel(c.src.g, c.dst.g), channel(c.src.b, c.dst.b), a);
    Color got = fb.GetPixel(1, 1);
    // Straight colours read back from 8-bit premultiplied pixels lose precision as alpha falls.
    float tolerance = 2.5f / 255 / std::max(a, 0.1f);
    EXPECT_NEAR(got.a, expected.a, 1.5f / 255) << "alpha, case " << &c - cases;
    if (a > 0.05f) {
      EXPECT_NEAR(got.r, expected.r, tolerance) << "red, case " << &c - cases;
      EXPECT_NEAR(got.g, expected.g, tolerance) << "green, case " << &c - cases;
      EXPECT_NEAR(got.b, expected.b, tolerance) << "blue, case " << &c - cases;
    }
  }
}

TEST(BlendingTest, PixelsAreStoredPremultiplied) {
  Framebuffer fb(1, 1);
  fb.Clear(Color::Clear());
  Rasterizer(fb).FillQuad(Box(0, 0, 1, 1), Color(1, 0.5f, 0, 0.5f));
  auto p = fb.Pixels();
  EXPECT_EQ(p[0], 128);
  EXPECT_EQ(p[1], 64);
  EXPECT_EQ(p[2], 0);
  EXPECT_EQ(p[3], 128);
}

TEST(RasterizerTest, EdgesOnPixelBordersAreCrispAndEdgesThroughPixelsCoverTheirArea) {
  Framebuffer fb(10, 10);
  fb.Clear(Color::Clear());
  Rasterizer r(fb);
  r.FillQuad(Box(2, 2, 5, 4), Color::White());
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) {
      bool inside = x >= 2 && x < 5 && y >= 2 && y < 4;
      EXPECT_FLOAT_EQ(AlphaAt(fb, x, y), inside ? 1.0f : 0.0f) << x << "," << y;
    }
  fb.Clear(Color::Clear());
  r.FillQuad(Box(2.5f, 2, 5.25f, 3), Color::White());
  EXPECT_NEAR(AlphaAt(fb, 2, 2), 0.5f, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 3, 2), 1.0f, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 5, 2), 0.25f, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 2, 3), 0.0f, 0.01f);
  // The same area through the general outline filler (a concave L-shape) matches.
  fb.Clear(Color::Clear());
  std::vector<Vector2> ell{{2, 2}, {6, 2}, {6, 3}, {3.5f, 3}, {3.5f, 6}, {2, 6}};
  r.FillPolygon(ell, Color::White());
  EXPECT_NEAR(AlphaAt(fb, 3, 4), 0.5f, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 2, 5), 1.0f, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 4, 4), 0.0f, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 5, 2), 1.0f, 0.01f);
}

TEST(RasterizerTest, ATexturedQuadSamplesTexelCentresExactlyAndBlendsBetweenThem) {
  // A 2 x 1 texture, black then white, stretched over 8 pixels: the texel centres land at x = 2 and
  // x = 6, a quarter of the way in from each side, and the pixels between blend linearly.
  std::vector<std::uint8_t> px{0, 0, 0, 255, 255, 255, 255, 255};
  auto texture = engine::Texture::Create(2, 1, px);
  Framebuffer fb(8, 1);
  fb.Clear(Color::Clear());
  Rasterizer(fb).DrawTexturedQuad(Box(0, 0, 8, 1), *texture, Rect(0, 0, 1, 1), Color::White());
  float last = -1;
  for (int x = 0; x < 8; ++x) {
    float v = fb.GetPixel(x, 0).r;
    EXPECT_GE(v, last) << x;
    last = v;
  }
  EXPECT_NEAR(fb.GetPixel(0, 0).r, 0, 0.01f);
  EXPECT_NEAR(fb.GetPixel(1, 0).r, 0, 0.01f);
  EXPECT_NEAR(fb.GetPixel(3, 0).r, 0.375f, 0.01f);
  EXPECT_NEAR(fb.GetPixel(4, 0).r, 0.625f, 0.01f);
  EXPECT_NEAR(fb.GetPixel(7, 0).r, 1, 0.01f);
  // A uv rect picks one texel, and sampling never reaches its neighbour.
  Rasterizer(fb).DrawTexturedQuad(Box(0, 0, 8, 1), *texture, Rect(0.5f, 0, 0.5f, 1), Color(1, 0, 0, 1));
  for (int x = 0; x < 8; ++x) EXPECT_EQ(fb.GetPixel(x, 0), Color(1, 0, 0, 1)) << x;
}

TEST(RasterizerTest, ClipsMasksAndPolylinesStayWhereTheyBelong) {
  Framebuffer fb(20, 20);
  fb.Clear(Color::Clear());
  Rasterizer r(fb);
  r.SetClip(Rect(5, 5, 5, 5));
  r.FillQuad(Box(0, 0, 20, 20), Color::White());
  EXPECT_EQ(AlphaAt(fb, 4, 7), 0);
  EXPECT_EQ(AlphaAt(fb, 5, 5), 1);
  EXPECT_EQ(AlphaAt(fb, 9, 9), 1);
  EXPECT_EQ(AlphaAt(fb, 10, 9), 0);
  r.ResetClip();

  // A 3 x 2 mask with its upper-left corner at screen (12, 18): rows 18 and 17 from the bottom.
  fb.Clear(Color::Clear());
  const std::uint8_t bytes[] = {255, 128, 0, 0, 64, 255};
  r.DrawMask({12, 18}, {3, 2, bytes}, Color::White());
  EXPECT_NEAR(AlphaAt(fb, 12, 17), 1, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 13, 17), 0.5f, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 14, 16), 1, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 13, 16), 0.25f, 0.01f);
  EXPECT_EQ(AlphaAt(fb, 12, 18), 0);

  // A half-transparent polyline that doubles back over itself is as strong at the overlap as
  // anywhere else: the segments unite instead of blending twice.
  fb.Clear(Color::Clear());
  std::vector<Vector2> line{{2, 5.5f}, {16, 5.5f}, {9, 5.5f}, {9, 14}};
  r.DrawPolyline(line, 3, Color(1, 1, 1, 0.5f), false);
  EXPECT_NEAR(AlphaAt(fb, 4, 5), 0.5f, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 12, 5), 0.5f, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 9, 5), 0.5f, 0.01f);
  EXPECT_NEAR(AlphaAt(fb, 9, 12), 0.5f, 0.01f);
  EXPECT_EQ(AlphaAt(fb, 4, 8), 0);
  EXPECT_EQ(AlphaAt(fb, 12, 12), 0);
}

TEST(RasterizerTest, AbsurdGeometryDrawsWhatFitsOrNothingAndNeverCrashes) {
  Framebuffer fb(16, 16);
  fb.Clear(Color::Clear());
  Rasterizer r(fb);
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  r.FillQuad(Box(nan, 0, 4, 4), Color::White());
  r.FillQuad(Box(0, 0, inf, 4), Color::White());
  r.FillQuad(Box(3, 3, 3, 9), Color::White());  // no area
  r.DrawPolyline(std::vector<Vector2>{{0, 0}, {nan, 3}}, 2, Color::White(), false);
  r.DrawPolyline(std::vector<Vector2>{{0, 0}, {5, 5}}, nan, Color::White(), false);
  r.DrawMask({nan, 5}, {2, 2, nullptr}, Color::White());
  for (auto b : fb.Pixels()) ASSERT_EQ(b, 0);
  // A label ten million pixels wide fills the screen it overlaps and nothing more.
  r.FillQuad(Box(-5e6f, 4, 5e6f, 8), Color::White());
  r.FillPolygon(std::vector<Vector2>{{-1e7f, 10}, {1e7f, 10}, {1e7f, 12}, {0, 11}, {-1e7f, 12}}, Color::White());
  r.DrawPolyline(std::vector<Vector2>{{-1e7f, 14.5f}, {1e7f, 14.5f}}, 1, Color::White(), false);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(AlphaAt(fb, x, 5), 1) << x;
    EXPECT_GT(AlphaAt(fb, x, 10), 0.99f) << x;
    EXPECT_EQ(AlphaAt(fb, x, 14), 1) << x;
    EXPECT_EQ(AlphaAt(fb, x, 2), 0) << x;
  }
}

}  // namespace
