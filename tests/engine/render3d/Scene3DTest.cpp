/*
 * Builds small 3D scenes, lets the player run frames and checks the picture that comes out, pixel
 * by pixel or against a stored image. A change to a scene shows in the renderer's output only
 * after another Step, so the tests alternate between changing, stepping and reading. Redraws are
 * counted through the version number of the output or of a target texture. The last two tests draw
 * nothing: they check the camera's coordinate conversions and its refusal of unusable settings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../render/GoldenImage.h"
#include "../render/RenderFixture.h"
#include "GoldenScene.h"
#include "engine/math/Mathf.h"
#include "engine/render3d/RenderTexture.h"
#include "engine/ui/RawImage.h"
#include "support/LogWatcher.h"

using namespace engine;
using namespace render3d_test;

namespace {

// A screen of 160 x 120 pixels whose renderer draws every frame.
class Scene3DTest : public render_test::RenderFixture {
 protected:
  Scene3DTest() : RenderFixture(160, 120) {}

  // Reads the output as the last step left it, so a change made since then is not in it yet.
  Color Pixel(int x, int y) const { return renderer_->Output().GetPixel(x, y); }
};

// Guards the picture as a whole, where the tests below look at single pixels. The stored image is
// looked up relative to this source file.
TEST_F(Scene3DTest, TheGoldenSceneLooksAsStored) {
  BuildGoldenScene();
  player_.Step();
  render_test::ExpectMatchesGolden(*renderer_->Output().ToTexture(),
                                   std::filesystem::path(__FILE__).parent_path() / "golden" / "scene3d.png");
}

// Pixel (105, 45) lies on the badge and (80, 110) on the bar. Both depend on the layout that
// BuildGoldenScene makes, so moving things there means choosing new pixels here.
TEST_F(Scene3DTest, TheSceneIsDrawnUnderTheCanvases) {
  GoldenScene scene = BuildGoldenScene();
  player_.Step();
  // The badge hides the sphere's edge; the half-transparent bar lets the floor show through.
  Color badge = Pixel(105, 45), bar = Pixel(80, 110);
  EXPECT_NEAR(badge.r, 1, 0.01f);
  EXPECT_NEAR(badge.g, 0.85f, 0.01f);
  EXPECT_GT(bar.g, bar.r + 0.02f) << "the green floor shows through the bar";
  EXPECT_LT(bar.g, 0.5f);
  // Without the canvas the sphere's blue is there.
  scene.canvas->GetSceneObject().SetActive(false);
  // Hiding the canvas leaves the old picture in the output until this step draws a new one.
  player_.Step();
  EXPECT_GT(Pixel(105, 45).b, Pixel(105, 45).r);
}

// The version serves as a count of redraws: it must stand still over three idle frames and rise by
// exactly one for each change in the table.
TEST_F(Scene3DTest, AStillSceneIsNotRedrawnWhileAnyChangeOfWhatItShowsIs) {
  GoldenScene scene = BuildGoldenScene();
  player_.Step();
  auto version = renderer_->Output().Version();
  player_.Step(3);
  EXPECT_EQ(renderer_->Output().Version(), version);
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  // The changes pile up on one scene, so their order matters. The box is moved before it is
  // hidden, for instance, because moving a hidden mesh would not alter what is shown.
  const Change changes[] = {
      {"a moved mesh",
       [&] {
         scene.box->GetTransform().LocalPosition({-1, 0.7f, 0.4f});
       }},
      {"a material colour", [&] { scene.sphere->GetMaterial().SetColor("_Color", Color::Red()); }},
      {"a shading mode", [&] { scene.sphere->Shading(ShadingMode::Flat); }},
      {"a turned camera",
       [&] {
         scene.camera->GetTransform().LocalEulerAngles({25, 0, 0});
       }},
      {"a field of view", [&] { scene.camera->FieldOfView(50); }},
      {"a hidden mesh", [&] { scene.box->GetSceneObject().SetActive(false); }},
      {"a new mesh",
       [&] {
         AddMesh("ball", MeshPrimitives::Sphere(0.2f), {0, 0.2f, -1}, Color::White());
       }},
      {"the ambient light", [&] { SceneRenderer::Get().AmbientLight(Color::Black()); }},
      {"a screen size", [&] { screen_->Resize(150, 120); }},
  };
  for (const Change& change : changes) {
    // Taken anew for each change, so that one failing entry does not throw off the expectation for
    // the next.
    version = renderer_->Output().Version();
    change.make();
    player_.Step();
    EXPECT_EQ(renderer_->Output().Version(), version + 1) << change.what;
  }
}

// Checks both halves of the rule with one corner pixel, (5, 5), which the box does not cover and
// which therefore shows whichever clear colour was left standing.
TEST_F(Scene3DTest, ScreenCamerasDrawInOrderOfDepthAndClearAsTheirFlagsSay) {
  auto& far = AddCamera("far", {0, 0, -5}, {0, 0, 0});
  far.BackgroundColor(Color::Blue());
  auto& overlay = AddCamera("overlay", {0, 0, -5}, {0, 0, 0});
  overlay.ClearFlags(CameraClearFlags::Depth);
  // This depth is replaced by -1 before a frame is drawn, so the order must come from the depths
  // held at drawing time, not from the first ones set.
  overlay.Depth(1);
  // The first camera to draw is the lower depth, even though it was enabled first here too.
  far.Depth(2);
  overlay.Depth(-1);
  AddMesh("box", MeshPrimitives::Box(), {0, 0, 0}, Color::White(), ShadingMode::Flat);
  player_.Step();
  // The overlay camera drew first, then the far one cleared everything to blue and drew the box.
  EXPECT_EQ(Pixel(5, 5), Color::Blue());
  // The roles are swapped: overlay, still first, now clears to red, and far draws on top without
  // clearing. The corner must turn from far's blue to overlay's red.
  far.ClearFlags(CameraClearFlags::Nothing);
  overlay.ClearFlags(CameraClearFlags::SolidColor);
  overlay.BackgroundColor(Color::Red());
  player_.Step();
  EXPECT_EQ(Pixel(5, 5), Color::Red());
  EXPECT_GT(Pixel(80, 60).r, 0.1f);
}

// If meshes were drawn simply in the order they were made, the glass would blend with the black
// background and the wall would be missing behind it.
TEST_F(Scene3DTest, SeeThroughMeshesBlendOverOpaqueOnesBehindThemWhateverTheOrderTheyWereMade) {
  auto& camera = AddCamera("camera", {0, 0, -5}, {0, 0, 0});
  camera.BackgroundColor(Color::Black());
  // Full white ambient light lets the flat materials show their own colours, which the exact
  // comparisons below rely on.
  SceneRenderer::Get().AmbientLight(Color::White());
  // The glass is made first and stands in front; the wall behind it must still show through it.
  AddMesh("glass", MeshPrimitives::Box(), {0, 0, -1}, Color(1, 0, 0, 0.5f), ShadingMode::Flat);
  AddMesh("wall", MeshPrimitives::Box({4, 4, 1}), {0, 0, 1}, Color::Blue(), ShadingMode::Flat);
  player_.Step();
  Color seen = Pixel(80, 60);
  // Red at alpha 0.5 over blue gives r = 1 * 0.5 + 0 * 0.5 = 0.5 and b = 0 * 0.5 + 1 * 0.5 = 0.5.
  EXPECT_NEAR(seen.r, 0.5f, 0.01f);
  EXPECT_NEAR(seen.b, 0.5f, 0.01f);
  // Row 30 is still on the wall but past the edge of the glass, so the blue must be unmixed.
  EXPECT_EQ(Pixel(80, 30), Color::Blue());
}

// Follows one target through its life: drawn by a step, shown by the canvas, left alone while
// nothing changes, redrawn after a move and finally drawn by hand.
TEST_F(Scene3DTest, ACameraWithATargetTextureRendersIntoItAndNotOnTheScreen) {
  auto& camera = AddCamera("camera", {0, 0, -3}, {0, 0, 0});
  camera.BackgroundColor(Color::Green());
  auto target = RenderTexture::Create(32, 16, "view");
  camera.TargetTexture(target);
  auto& box = AddMesh("box", MeshPrimitives::Box(), {0, 0, 0}, Color::White(), ShadingMode::Flat);
  // The target is shown on the canvas through its texture, which follows every render.
  auto& canvas = MakeCanvas("canvas");
  auto& shown = Rect("shown", &canvas, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {32, 16});
  shown.GetSceneObject().AddComponent<RawImage>([&](RawImage& r) { r.Texture(target->Texture()); });
  player_.Step();
  EXPECT_EQ(target->ToTexture()->GetPixel(0, 0), Color::Green());
  // (16, 8) is the middle of the 32 x 16 target, where the box stands in front of the green
  // background.
  EXPECT_GT(target->ToTexture()->GetPixel(16, 8).r, 0.1f);
  EXPECT_EQ(Pixel(100, 60), Color::Black()) << "the screen shows no camera";
  EXPECT_EQ(Pixel(0, 119), Color::Green()) << "the canvas shows the target's texture";
  // A change re-renders the target; a still scene does not.
  auto version = target->Texture()->Version();
  player_.Step(2);
  EXPECT_EQ(target->Texture()->Version(), version);
  // Five units to the side takes the box out of the middle of the view, so the background green
  // must be read there after the step.
  box.GetTransform().LocalPosition({5, 0, 0});
  player_.Step();
  EXPECT_GT(target->Texture()->Version(), version);
  EXPECT_EQ(target->ToTexture()->GetPixel(16, 8), Color::Green());
  // Render draws at once, also for a disabled camera, and leaves the camera's target as it was.
  camera.Enabled(false);
  // No step follows this move and the camera is disabled, so only the direct Render call can bring
  // the box back into the target.
  box.GetTransform().LocalPosition({0, 0, 0});
  camera.Render();
  EXPECT_GT(target->ToTexture()->GetPixel(16, 8).r, 0.1f);
  EXPECT_EQ(camera.TargetTexture(), target);
}

// A screen point is x and y in pixels plus z, the distance from the camera along its forward axis.
// The round trip alone would also pass for two conversions that are wrong in matching ways, so
// fixed points are checked against the camera's axes afterwards.
TEST_F(Scene3DTest, ScreenPointsAndWorldPointsConvertBothWays) {
  auto& perspective = AddCamera("perspective", {1, 2, -3}, {15, -30, 5});
  auto& orthographic = AddCamera("orthographic", {-2, 1, 4}, {0, 200, 0});
  orthographic.Orthographic(true);
  orthographic.OrthographicSize(3);
  for (Camera* camera : {&perspective, &orthographic}) {
    for (Vector3 screen : {Vector3{0, 0, 1}, Vector3{160, 120, 7.5f}, Vector3{31, 97, 2}}) {
      Vector3 world = camera->ScreenToWorldPoint(screen);
      Vector3 back = camera->WorldToScreenPoint(world);
      EXPECT_NEAR(back.x, screen.x, 1e-3f);
      EXPECT_NEAR(back.y, screen.y, 1e-3f);
      EXPECT_NEAR(back.z, screen.z, 1e-4f);
    }
  }
  // The screen's centre lies on the forward axis; its top-right corner on the edges of the view.
  Transform& t = perspective.GetTransform();
  Vector3 centre = perspective.ScreenToWorldPoint({80, 60, 10});
  EXPECT_LT(Vector3::Distance(centre, t.Position() + t.Forward() * 10), 1e-4f);
  // With a field of view of 60 degrees, half the view's height at distance 10 is 10 * tan 30°,
  // about 5.77, and half its width is 5.77 * 160 / 120, about 7.70.
  float up = 10 * std::tan(30 * Mathf::Deg2Rad), right = up * 160 / 120;
  Vector3 corner = perspective.ScreenToWorldPoint({160, 120, 10});
  EXPECT_LT(Vector3::Distance(corner, t.Position() + t.Forward() * 10 + t.Up() * up + t.Right() * right), 1e-4f);
  // The orthographic size of 3 is half the view's height, so half the width is 3 * 160 / 120 = 4.
  // Pixel column 0 therefore lies 4 units left of the axis, whatever the distance.
  Vector3 side = orthographic.ScreenToWorldPoint({0, 60, 5});
  Transform& o = orthographic.GetTransform();
  EXPECT_LT(Vector3::Distance(side, o.Position() + o.Forward() * 5 - o.Right() * 4), 1e-4f);
}

// A refused value leaves the old setting in place and logs a warning, while a texture of
// impossible size throws, as there is no earlier state to keep.
TEST_F(Scene3DTest, ACameraRefusesSettingsThatMakeNoPicture) {
  testing_support::LogWatcher log;
  auto& camera = AddCamera("eye", {0, 0, 0}, {0, 0, 0});
  camera.FieldOfView(180);
  // NaN compares false with every bound, so a check that only looks for values outside the range
  // would let it through.
  camera.FieldOfView(NAN);
  camera.OrthographicSize(0);
  camera.NearClipPlane(-1);
  // 2000 is a valid distance by itself but lies beyond the far plane at 1000. In the same way the
  // far plane below is refused at 0.1, in front of the near plane at 0.3.
  camera.NearClipPlane(2000);
  camera.FarClipPlane(0.1f);
  EXPECT_EQ(camera.FieldOfView(), 60);
  EXPECT_EQ(camera.OrthographicSize(), 5);
  EXPECT_EQ(camera.NearClipPlane(), 0.3f);
  EXPECT_EQ(camera.FarClipPlane(), 1000);
  EXPECT_TRUE(log.HasWarning("Camera \"eye\" refused the field of view 180."));
  EXPECT_TRUE(log.HasWarning("Camera \"eye\" refused the field of view nan."));
  EXPECT_TRUE(log.HasWarning("Camera \"eye\" refused the near plane distance 2000."));
  // One warning for each of the six refused calls above.
  EXPECT_EQ(log.Count(LogLevel::Warning), 6);
  EXPECT_THROW(RenderTexture::Create(0, 10), ArgumentException);
  EXPECT_THROW(RenderTexture::Create(20000, 10), ArgumentException);
}

}  // namespace
