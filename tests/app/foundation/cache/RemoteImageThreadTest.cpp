/*
 * Checks that image views show what was asked for last, whatever order the loads finish in. A URL
 * goes from the shared reading or a direct call to a view, then through the texture cache to the
 * local server, and comes back as a sprite. Tests hold an answer on the server to keep a load
 * open, change or destroy the view meanwhile, then release the answer and call Settle before they
 * look. The cache manager made by the fixture serves all views of a test.
 */
#include <cstdlib>
#include <filesystem>

#include "RemoteCacheFixture.h"
#include "tests/app/foundation/ui/BoundWidgetFixture.h"
#include "app/foundation/cache/AssetCacheGeneralManager.h"
#include "app/foundation/cache/ui/BoundUIImage.h"
#include "app/foundation/cache/ui/RemoteUIImage.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/CanvasRenderer.h"
#include "engine/scene/World.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"

namespace cache_tests {
namespace {

using Lumard::Cache::AssetCacheGeneralManager;
using Lumard::Cache::Caches::AssetCacheTexture2D;
using Lumard::Cache::UI::BoundUIImage;
using Lumard::Cache::UI::RemoteUIImage;

// The bound image follows the Current of a reading.
using widget_tests::Reading;

// What an image (which may be missing) shows.
std::shared_ptr<engine::Sprite> SpriteOn(const engine::Image* image) { return image ? image->Sprite() : nullptr; }
// A missing image counts as not enabled.
bool EnabledOn(const engine::Image* image) { return image && image->Enabled(); }

std::shared_ptr<engine::Sprite> SpriteOf(int w, int h) {
  return engine::Sprite::FromTexture(engine::Texture::Filled(w, h, engine::Color::Blue()));
}

class RemoteImageThreadTest : public RemoteCacheFixture {
 protected:
  // The one texture cache definition is set while the manager is being added, and the closing step
  // lets the new components start before a test adds its views.
  RemoteImageThreadTest() {
    engine::CreateObject("caches").AddComponent<AssetCacheGeneralManager>([](AssetCacheGeneralManager& m) {
      m.fields.cacheDefinitions = {{std::make_shared<AssetCacheTexture2D>(), 10, 10}};
    });
    shown = &engine::CreateObject("shown").AddComponent<Reading>();
    canvas = &engine::CurrentWorld().CreateObject<engine::RectTransform>("canvas");
    canvas->AddComponent<engine::Canvas>();
    player.Step();
  }

  // The default size matches the 32 x 16 area that the golden picture test renders.
  engine::SceneObject& ImageObject(engine::Vector2 size = {32, 16}) {
    auto& rect = engine::CreateRect("image", &canvas->GetTransform(), {{0, 0}, {0, 0}, {0, 0}, {0, 0}, size});
    rect.GetSceneObject().AddComponent<engine::Image>();
    return rect.GetSceneObject();
  }
  // Binds a view to the Current of the shared reading, so one assignment to shown reaches each
  // view made here. The optional fitter is added before the view.
  BoundUIImage& BoundImage(bool emptyOnNull = false, bool withFitter = false) {
    engine::SceneObject& object = ImageObject();
    if (withFitter) object.AddComponent<engine::AspectRatioFitter>();
    return object.AddComponent<BoundUIImage>([&](BoundUIImage& v) {
      v.binding.bindingTarget =
          Lumard::Binding::Data::BindingTarget(engine::Ref<Lumard::Binding::IBindingNotify>(shown), "Current");
      v.binding.emptyOnNull = emptyOnNull;
    });
  }
  // The colour the image shows at its first pixel.
  static engine::Color Pixel(const engine::Image* image) {
    // Without a sprite or texture the answer is the clear colour, so a comparison with a served
    // colour fails instead of reading through null.
    const auto sprite = SpriteOn(image);
    return sprite && sprite->Texture() ? sprite->Texture()->GetPixel(0, 0) : engine::Color::Clear();
  }
  // Waits until the cache is fetching none of the known URLs, then gives the views two more frames
  // to take the result.
  void Settle() {
    ASSERT_TRUE(player.RunUntil([&] { return !GetterBusy(); }, 10.0));
    player.Step(2);
  }
  // Only the paths listed here are watched: a test that serves another path must add it, or Settle
  // will not wait for its load. Without a texture cache nothing counts as busy.
  bool GetterBusy() const {
    auto* cache = dynamic_cast<AssetCacheTexture2D*>(AssetCacheGeneralManager::GetCorrectCache<engine::Texture>(""));
    if (!cache) return false;
    for (const char* p : {"/a.png", "/b.png", "/pattern.png"})
      if (cache->IsGetting(server.Url(p))) return true;
    return false;
  }

  Reading* shown = nullptr;
  engine::SceneObject* canvas = nullptr;
};

TEST_F(RemoteImageThreadTest, TheRemoteImageShowsAPictureServedByTheLocalServer) {
  // A 4 x 2 picture of four colours, so that a flipped or stretched copy shows.
  std::vector<std::uint8_t> px;
  for (engine::Color c :
       {engine::Color::Red(), engine::Color::Green(), engine::Color::Blue(), engine::Color::White(),
        engine::Color::Black(), engine::Color(1, 1, 0, 1), engine::Color(0, 1, 1, 1), engine::Color(1, 0, 1, 1)})
    for (float channel : {c.r, c.g, c.b, c.a}) px.push_back(static_cast<std::uint8_t>(channel * 255));
  // Eight colours of four channels give the 32 bytes that a 4 x 2 picture needs.
  const auto bytes = engine::ImageCodec::EncodePng(*engine::Texture::Create(4, 2, px));
  server.Serve("/pattern.png",
               testing_support::LocalHttpServer::Answer(200, "image/png", {bytes.begin(), bytes.end()}));
  auto& object = ImageObject();
  object.AddComponent<RemoteUIImage>([&](RemoteUIImage& r) { r.fields.imageRemoteUrl = server.Url("/pattern.png"); });
  player.Step();
  Settle();
  const auto picture = engine::CanvasRenderer::RenderToTexture(*canvas, engine::Rect(0, 0, 32, 16));
  // The golden picture is found beside this source file, so the source tree must be present when
  // the test runs.
  const auto golden = std::filesystem::path(__FILE__).parent_path() / "golden" / "remote-image.png";
  // Only the value 1 rewrites the golden picture. The test then skips, because comparing a picture
  // with itself would prove nothing.
  if (const char* update = std::getenv("QUOR_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    engine::ImageCodec::SavePng(*picture, golden);
    GTEST_SKIP() << "rewrote " << golden;
  }
  const auto expected = engine::ImageCodec::Load(golden);
  // The sizes must agree first, since the loop below uses one index for both pixel arrays.
  ASSERT_EQ(expected->Width(), picture->Width());
  ASSERT_EQ(expected->Height(), picture->Height());
  int off = 0;
  // Each channel may differ by up to 3: 120 against 123 passes, 120 against 124 is counted.
  for (std::size_t i = 0; i < picture->Pixels().size(); ++i)
    off += std::abs(int(picture->Pixels()[i]) - int(expected->Pixels()[i])) > 3;
  EXPECT_EQ(off, 0);
}

TEST_F(RemoteImageThreadTest, OnlyTheURLAskedForLastIsShownEvenWhenTheEarlierLoadFinishesLast) {
  ServePng("/a.png", engine::Color::Red());
  ServePng("/b.png", engine::Color::Green());
  server.Hold("/a.png");
  BoundUIImage& bound = BoundImage();
  auto& remoteObject = ImageObject();
  auto& remote = remoteObject.AddComponent<RemoteUIImage>();
  player.Step();
  shown->Current(engine::Value::Of(server.Url("/a.png")));
  remote.LoadRemoteImage(server.Url("/a.png"));
  // The first load must have reached the server before the URL changes. One hit is expected
  // although two views asked, because they share the fetch.
  ASSERT_TRUE(player.RunUntil([&] { return server.Hits("/a.png") == 1; }));
  shown->Current(engine::Value::Of(server.Url("/b.png")));
  remote.LoadRemoteImage(server.Url("/b.png"));
  // The answer for a.png is still held, so a sprite on both views can only come from b.png.
  // Releasing a.png afterwards makes the older load finish last.
  ASSERT_TRUE(player.RunUntil([&] { return SpriteOn(bound.Image()) && SpriteOn(remote.Image()); }));
  server.Release("/a.png");
  Settle();
  EXPECT_EQ(Pixel(bound.Image()), engine::Color::Green());
  EXPECT_EQ(Pixel(remote.Image()), engine::Color::Green());
}

TEST_F(RemoteImageThreadTest, ASpriteBoundAfterAURLStaysWhenTheURLsLoadFinishes) {
  ServePng("/a.png", engine::Color::Red());
  server.Hold("/a.png");
  BoundUIImage& bound = BoundImage();
  player.Step();
  shown->Current(engine::Value::Of(server.Url("/a.png")));
  auto sprite = SpriteOf(200, 100);
  // No frame passes between the URL and the sprite, and the held answer keeps the load open until
  // the sprite is in place.
  shown->Current(engine::Value::Of(sprite));
  server.Release("/a.png");
  Settle();
  EXPECT_EQ(SpriteOn(bound.Image()), sprite);
}

TEST_F(RemoteImageThreadTest, ACleanedImageIsEnabledAgainByALaterSpriteAndTheFitterFollowsItsAspect) {
  BoundUIImage& bound = BoundImage(true, true);
  player.Step();
  shown->Current(engine::Value::Of(SpriteOf(4, 4)));
  // With emptyOnNull set, an empty value removes the sprite and also disables the image, which is
  // why the next sprite has to enable it again.
  shown->Current(engine::Value());
  EXPECT_FALSE(EnabledOn(bound.Image()));
  EXPECT_EQ(SpriteOn(bound.Image()), nullptr);
  shown->Current(engine::Value::Of(SpriteOf(200, 100)));
  EXPECT_TRUE(EnabledOn(bound.Image()));
  const auto* fitter = bound.GetSceneObject().GetComponent<engine::AspectRatioFitter>();
  ASSERT_NE(fitter, nullptr);
  // The sprite is 200 wide and 100 high, so the ratio is 200 / 100 = 2.
  EXPECT_FLOAT_EQ(fitter->AspectRatio(), 2.0f);
}

TEST_F(RemoteImageThreadTest, WhileAURLLoadsItsIndicatorStandsInForTheImageAndAFailedLoadKeepsTheEarlierPicture) {
  ServePng("/a.png", engine::Color::Red());
  server.Serve("/b.png", testing_support::LocalHttpServer::Answer(404, "text/plain", "gone"));
  server.Hold("/a.png");
  auto& indicator = engine::CreateObject("spinner");
  BoundUIImage& bound = BoundImage();
  bound.fields.loadingIndicator = engine::Ref<engine::SceneObject>(&indicator);
  player.Step();
  shown->Current(engine::Value::Of(server.Url("/a.png")));
  // There is no step before these checks: the indicator comes on and the image goes off within the
  // assignment itself.
  EXPECT_TRUE(indicator.ActiveSelf());
  EXPECT_FALSE(EnabledOn(bound.Image()));
  server.Release("/a.png");
  Settle();
  EXPECT_FALSE(indicator.ActiveSelf());
  EXPECT_TRUE(EnabledOn(bound.Image()));
  EXPECT_EQ(Pixel(bound.Image()), engine::Color::Red());
  // The 404 ends the load without a picture, so the indicator must go off and the red one must
  // come back.
  shown->Current(engine::Value::Of(server.Url("/b.png")));
  EXPECT_TRUE(indicator.ActiveSelf());
  Settle();
  EXPECT_FALSE(indicator.ActiveSelf());
  EXPECT_TRUE(EnabledOn(bound.Image()));
  EXPECT_EQ(Pixel(bound.Image()), engine::Color::Red());
  // Switched off and on again, the view shows the URL bound while it was off, with its indicator.
  ServePng("/pattern.png", engine::Color::Green());
  bound.Enabled(false);
  // The reading changes while the view is off, so the view has to take up the current value when
  // it is enabled, not wait for another change.
  shown->Current(engine::Value::Of(server.Url("/pattern.png")));
  bound.Enabled(true);
  EXPECT_TRUE(indicator.ActiveSelf());
  Settle();
  EXPECT_FALSE(indicator.ActiveSelf());
  EXPECT_EQ(Pixel(bound.Image()), engine::Color::Green());
}

TEST_F(RemoteImageThreadTest, AViewDestroyedWhileItsLoadIsInFlightIsLeftAloneAndTheCacheKeepsTheFetch) {
  ServePng("/a.png", engine::Color::Red());
  server.Hold("/a.png");
  BoundUIImage& bound = BoundImage();
  auto& remote = ImageObject().AddComponent<RemoteUIImage>(
      [&](RemoteUIImage& r) { r.fields.imageRemoteUrl = server.Url("/a.png"); });
  player.Step();
  shown->Current(engine::Value::Of(server.Url("/a.png")));
  // This frame lets the loads get under way before their views are destroyed.
  player.Step();
  engine::Destroy(bound.GetSceneObject());
  engine::Destroy(remote.GetSceneObject());
  // The destruction is carried through before the answer arrives, so the load finishes with no
  // view left to show it.
  player.Step();
  server.Release("/a.png");
  Settle();
  auto* cache = dynamic_cast<AssetCacheTexture2D*>(AssetCacheGeneralManager::GetCorrectCache<engine::Texture>(""));
  ASSERT_NE(cache, nullptr);
  EXPECT_TRUE(cache->IsInMemory(server.Url("/a.png")));
  // Both views asked for the same URL, yet the server saw a single request.
  EXPECT_EQ(server.Hits("/a.png"), 1);
}

}  // namespace
}  // namespace cache_tests
