#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/graphics/Texture.h"
#include "engine/math/Mathf.h"
#include "engine/render/PixelMath.h"
#include "engine/render3d/MeshPrimitives.h"
#include "engine/render3d/MeshRasterizer.h"

using namespace engine;

namespace {

// A camera at the origin looking along +z: orthographic with one world unit per pixel, or
// perspective with a 90-degree view.
CameraView View(int width, int height, bool orthographic) {
  CameraView view;
  view.orthographic = orthographic;
  view.width = width;
  view.height = height;
  view.scaleY = orthographic ? 2.0f / static_cast<float>(height) : 1;
  view.scaleX = view.scaleY * static_cast<float>(height) / static_cast<float>(width);
  view.nearPlane = 0.5f;
  view.farPlane = 100;
  return view;
}

// A flat polygon in the plane z = depth facing the camera, as a fan of triangles around a point
// inside it (clockwise as the camera sees it, so that it faces the camera).
std::shared_ptr<Mesh> Fan(std::vector<Vector2> outline, Vector2 inside, float depth) {
  std::vector<Vector3> points{{inside.x, inside.y, depth}};
  for (Vector2 p : outline) points.push_back({p.x, p.y, depth});
  std::vector<std::uint32_t> indices;
  auto n = static_cast<std::uint32_t>(outline.size());
  for (std::uint32_t i = 0; i < n; ++i) indices.insert(indices.end(), {0, 1 + (i + 1) % n, 1 + i});
  return Mesh::Create(points, {}, indices);
}

std::shared_ptr<Mesh> Square(Vector2 min, Vector2 max, float depth) {
  return Fan({min, {max.x, min.y}, max, {min.x, max.y}}, (min + max) * 0.5f, depth);
}

// Light that leaves every colour as it is.
SceneLighting Unlit() { return {Color::White(), {}}; }

struct Picture {
  Picture(int w, int h, Color background = Color::Black()) : color(w, h), depth() {
    color.Clear(background);
    depth.assign(static_cast<std::size_t>(w * h), 1.0f);
  }
  Framebuffer color;
  std::vector<float> depth;
};

TEST(MeshRasterizerTest, TrianglesSharingEdgesCoverEveryPixelOnceWithoutGaps) {
  Picture picture(64, 64);
  MeshRasterizer rasterizer(picture.color, picture.depth, View(64, 64, true));
  // An irregular octagon cut into eight triangles meeting at an off-centre point, half transparent:
  // a pixel covered twice would show a second blend, one left out the background.
  std::vector<Vector2> octagon{{-9.3f, -27.1f}, {14.6f, -25.2f}, {27.9f, -6.3f}, {25.1f, 11.7f},
                               {8.2f, 28.4f},   {-13.4f, 24.9f}, {-28.2f, 7.6f}, {-26.7f, -13.1f}};
  rasterizer.DrawMesh(*Fan(octagon, {3.3f, -4.1f}, 10), Matrix4x4::Identity(), Color(1, 1, 1, 0.5f), ShadingMode::Flat,
                      Unlit());
  int covered = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      Color c = picture.color.GetPixel(x, y);
      bool blended = std::fabs(c.r - 0.5f) < 0.01f;
      EXPECT_TRUE(blended || c.r == 0) << x << ", " << y << ": " << c.r;
      covered += blended;
      // Pixels well inside the octagon are all covered.
      float px = static_cast<float>(x) - 31.5f, py = 31.5f - static_cast<float>(y);
      if (std::fabs(px) + std::fabs(py) < 30 && std::fabs(px) < 24 && std::fabs(py) < 24) {
        EXPECT_TRUE(blended) << x << ", " << y;
      }
    }
  // The octagon's area in pixels, give or take half its rim.
  double area = 0;
  for (std::size_t i = 0; i < octagon.size(); ++i) {
    Vector2 a = octagon[i], b = octagon[(i + 1) % octagon.size()];
    area += (static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y) / 2;
  }
  EXPECT_NEAR(covered, std::fabs(area), 90);
}

TEST(MeshRasterizerTest, NearerSurfacesHideFartherOnesWhateverTheDrawingOrder) {
  auto near = Square({-20, -20}, {10, 10}, 5);
  auto far = Square({-10, -10}, {20, 20}, 8);
  std::vector<std::uint8_t> first;
  for (bool nearFirst : {true, false}) {
    Picture picture(48, 48);
    MeshRasterizer rasterizer(picture.color, picture.depth, View(48, 48, true));
    for (int i = 0; i < 2; ++i) {
      bool drawNear = (i == 0) == nearFirst;
      rasterizer.DrawMesh(drawNear ? *near : *far, Matrix4x4::Identity(), drawNear ? Color::Red() : Color::Blue(),
                          ShadingMode::Flat, Unlit());
    }
    // Where both lie the near one shows; where only the far one lies, it does.
    EXPECT_EQ(picture.color.GetPixel(24, 24), Color::Red());
    EXPECT_EQ(picture.color.GetPixel(40, 8), Color::Blue());
    auto pixels = picture.color.Pixels();
    if (first.empty()) {
      first.assign(pixels.begin(), pixels.end());
    } else {
      EXPECT_TRUE(std::equal(first.begin(), first.end(), pixels.begin()));
    }
  }
}

TEST(MeshRasterizerTest, SurfacesFacingAwayAreNotDrawnAndMirroringKeepsTheFronts) {
  auto front = Square({-10, -10}, {10, 10}, 5);
  // The same square with its corners turned round faces away from the camera.
  auto back = Mesh::Create(front->Vertices(), {}, [&] {
    auto t = front->Triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) std::swap(t[i + 1], t[i + 2]);
    return t;
  }());
  Matrix4x4 mirror = Matrix4x4::TRS({}, Quaternion::Identity(), {-1, 1, 1});
  struct Case {
    const Mesh* mesh;
    Matrix4x4 placement;
    bool drawn;
  };
  for (const Case& c : {Case{front.get(), Matrix4x4::Identity(), true}, Case{back.get(), Matrix4x4::Identity(), false},
                        Case{front.get(), mirror, true}, Case{back.get(), mirror, false}}) {
    Picture picture(32, 32);
    MeshRasterizer rasterizer(picture.color, picture.depth, View(32, 32, true));
    rasterizer.DrawMesh(*c.mesh, c.placement, Color::White(), ShadingMode::Flat, Unlit());
    EXPECT_EQ(picture.color.GetPixel(16, 16) == Color::White(), c.drawn);
  }
}

TEST(MeshRasterizerTest, AFloorReachingBehindTheCameraIsClippedAtTheNearPlane) {
  Picture picture(40, 40, Color::Blue());
  MeshRasterizer rasterizer(picture.color, picture.depth, View(40, 40, false));
  // A floor one unit below the eye, from 50 units behind to 50 ahead.
  auto floor = MeshPrimitives::Plane(100, 100);
  rasterizer.DrawMesh(*floor, Matrix4x4::TRS({0, -1, 0}, Quaternion::Identity(), Vector3::One()), Color::Green(),
                      ShadingMode::Flat, Unlit());
  // Below the horizon every pixel is floor, above it every pixel sky; the floor's far edge at 50
  // units lies 0.4 rows under the horizon, above the centre of row 20.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x) {
      Color expected = y >= 20 ? Color::Green() : Color::Blue();
      ASSERT_EQ(picture.color.GetPixel(x, y), expected) << x << ", " << y;
    }
  // Depth grows towards the horizon.
  EXPECT_LT(picture.depth[39 * 40 + 20], picture.depth[30 * 40 + 20]);
  EXPECT_LT(picture.depth[30 * 40 + 20], picture.depth[22 * 40 + 20]);
  EXPECT_GE(picture.depth[39 * 40 + 20], 0.0f);
}

TEST(MeshRasterizerTest, ASurfaceTakesTheLightByTheCosineOfItsAngle) {
  // A light travelling along +z, as from behind the camera; ambient 0.2.
  SceneLighting lighting{Color(0.2f, 0.2f, 0.2f, 1), {{{0, 0, 1}, Color(0.8f, 0.8f, 0.8f, 1)}}};
  auto square = Square({-6, -6}, {6, 6}, 0);
  for (ShadingMode mode : {ShadingMode::Flat, ShadingMode::Lambert})
    for (float degrees : {0.0f, 60.0f, 80.0f}) {
      Picture picture(16, 16);
      MeshRasterizer rasterizer(picture.color, picture.depth, View(16, 16, true));
      Matrix4x4 turned = Matrix4x4::TRS({0, 0, 10}, Quaternion::Euler(0, degrees, 0), Vector3::One());
      rasterizer.DrawMesh(*square, turned, Color(1, 0.5f, 0, 1), mode, lighting);
      float light = 0.2f + 0.8f * std::cos(degrees * Mathf::Deg2Rad);
      Color c = picture.color.GetPixel(8, 8);
      EXPECT_NEAR(c.r, light, 1.0f / 255) << degrees;
      EXPECT_NEAR(c.g, 0.5f * light, 1.0f / 255) << degrees;
      EXPECT_EQ(c.b, 0);
    }
  // A sphere in Lambert shading is brightest where it faces the light and darker to its rim.
  Picture picture(64, 64);
  MeshRasterizer rasterizer(picture.color, picture.depth, View(64, 64, true));
  rasterizer.DrawMesh(*MeshPrimitives::Sphere(30), Matrix4x4::TRS({0, 0, 50}, Quaternion::Identity(), Vector3::One()),
                      Color::White(), ShadingMode::Lambert, lighting);
  float centre = picture.color.GetPixel(32, 32).r, inner = picture.color.GetPixel(32, 12).r,
        rim = picture.color.GetPixel(32, 4).r;
  EXPECT_NEAR(centre, 1, 0.02f);
  EXPECT_GT(centre, inner);
  EXPECT_GT(inner, rim);
  EXPECT_GT(rim, 0.2f);
}

TEST(MeshRasterizerTest, AnOrthographicViewShowsItsSizeInWorldUnits) {
  Picture picture(100, 100);
  CameraView view = View(100, 100, true);
  view.scaleY = 1.0f / 2;  // two units above and below the centre
  view.scaleX = 1.0f / 2;
  MeshRasterizer rasterizer(picture.color, picture.depth, view);
  rasterizer.DrawMesh(*MeshPrimitives::Box({2, 2, 2}),
                      Matrix4x4::TRS({0, 0, 5}, Quaternion::Identity(), Vector3::One()), Color::White(),
                      ShadingMode::Flat, Unlit());
  int covered = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      bool white = picture.color.GetPixel(x, y) == Color::White();
      covered += white;
      EXPECT_EQ(white, x >= 25 && x < 75 && y >= 25 && y < 75) << x << ", " << y;
    }
  EXPECT_EQ(covered, 2500);
}

TEST(MeshRasterizerTest, SpritesBlendOverTheSceneButHideBehindNearerSurfaces) {
  Picture picture(40, 40);
  MeshRasterizer rasterizer(picture.color, picture.depth, View(40, 40, true));
  // A wall over the left half, nearer than the sprite.
  rasterizer.DrawMesh(*Square({-20, -20}, {0, 20}, 5), Matrix4x4::Identity(), Color::Blue(), ShadingMode::Flat,
                      Unlit());
  auto texture = Texture::Filled(4, 4, Color::White());
  rasterizer.DrawBillboard({0, 0, 10}, 20, *texture, {0, 0, 1, 1}, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(picture.color.GetPixel(15, 20), Color::Blue());
  Color blended = picture.color.GetPixel(25, 20);
  EXPECT_NEAR(blended.r, 0.5f, 0.01f);
  EXPECT_EQ(blended.g, 0);
  // The sprite is 20 units wide, centred: columns 10 to 29.
  EXPECT_EQ(picture.color.GetPixel(30, 20), Color::Black());
  EXPECT_NEAR(picture.color.GetPixel(29, 20).r, 0.5f, 0.01f);
  // It left the depth as it was.
  EXPECT_EQ(picture.depth[20 * 40 + 25], 1.0f);
}

}  // namespace

namespace {

TEST(MeshRasterizerTest, PlacementsOfHugeOrNonFiniteNumbersDrawNothingOfThem) {
  Picture picture(32, 32, Color::Blue());
  MeshRasterizer rasterizer(picture.color, picture.depth, View(32, 32, false));
  auto box = MeshPrimitives::Box();
  for (Matrix4x4 placement : {Matrix4x4::TRS({0, 0, 5}, Quaternion::Identity(), {1e38f, 1e38f, 1e38f}),
                              Matrix4x4::TRS({NAN, 0, 5}, Quaternion::Identity(), Vector3::One()),
                              Matrix4x4::TRS({0, 0, 5}, Quaternion(NAN, 0, 0, 1), Vector3::One())})
    rasterizer.DrawMesh(*box, placement, Color::White(), ShadingMode::Lambert, Unlit());
  auto texture = Texture::Filled(2, 2, Color::White());
  for (Vector3 at : {Vector3{1e38f, 0, 5}, Vector3{0, -1e38f, 5}, Vector3{NAN, 0, 5}, Vector3{0, 0, 0.5001f}})
    rasterizer.DrawBillboard(at, 1e30f, *texture, {0, 0, 1, 1}, Color::Red());
  // Only the sprite just beyond the near plane is drawable: it covers the whole picture.
  EXPECT_EQ(picture.color.GetPixel(0, 0), Color::Red());
  rasterizer.Clear(CameraClearFlags::SolidColor, Color::Blue());
  for (Vector3 at : {Vector3{1e38f, 0, 5}, Vector3{0, -1e38f, 5}, Vector3{NAN, 0, 5}})
    rasterizer.DrawBillboard(at, 1, *texture, {0, 0, 1, 1}, Color::Red());
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(picture.color.GetPixel(x, y), Color::Blue());
}

}  // namespace
