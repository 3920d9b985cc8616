/*
 * Checks widgets that load assets on a worker or hand links to the platform, along with the timer,
 * the bound image and a set of list, number and text helpers. The fixture writes icon files into a
 * temporary folder and registers that folder and a recording link opener as platform services,
 * which is where the widgets find them. Values reach the bound widgets through the reading of the
 * base fixture. Asset loads finish later, so those tests run the player until a task completes
 * before they look at the result.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>

#include "BoundWidgetFixture.h"
#include "app/foundation/cache/Extensions.h"
#include "app/foundation/misc/WebRequestHelper.h"
#include "app/foundation/ui/BoundImage.h"
#include "app/foundation/ui/BoundProfileIcon.h"
#include "app/foundation/ui/BoundTimerText.h"
#include "app/foundation/ui/StyledTextOpenLink.h"
#include "engine/graphics/ImageCodec.h"
#include "engine/scene/World.h"
#include "engine/testing/TestPlayer.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/text/CultureInfo.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectPlacement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SimulatedScreen.h"
#include "platform/Services.h"
#include "platform/files/TemporaryAppFolders.h"
#include "platform/links/RecordingUrlOpener.h"
#include "support/LogWatcher.h"

namespace {

namespace fs = std::filesystem;
using Lumard::Binding::Data::BindingTarget;
using Lumard::Cache::Extensions;

// App folders whose assets hold two profile icons (4 x 4 and 8 x 2 pixels) and an address handler
// that records, beside the bound widgets' screen, pointer and reading.
class AppWidgetsThreadTest : public widget_tests::BoundWidgetTest {
 protected:
  AppWidgetsThreadTest() {
    // A random name: tests run side by side in processes of their own, where the fixture's address
    // is often the same, and one test's clean-up would take the other's icons away.
    std::random_device device;
    // Two draws are joined to make a clash between processes still less likely.
    assets = fs::temp_directory_path() / ("quor-widgets-" + std::to_string(device()) + std::to_string(device()));
    fs::create_directories(assets / "Icons");
    engine::ImageCodec::SavePng(*engine::Texture::Filled(4, 4, engine::Color::Red()), assets / "Icons" / "1.png");
    engine::ImageCodec::SavePng(*engine::Texture::Filled(8, 2, engine::Color::Green()), assets / "Icons" / "2.png");
    // This file can be read but not decoded, which sets it apart from an icon that is missing
    // altogether.
    std::ofstream(assets / "Icons" / "3.png") << "not a picture";
    // Both services are registered after the icons are written and before a test body makes a
    // widget, so the first load already finds them.
    platform::Services::Register<platform::IAppFolders>(std::make_shared<platform::TemporaryAppFolders>(assets));
    platform::Services::Register<platform::IUrlOpener>(opener);
  }
  ~AppWidgetsThreadTest() override {
    // With an error code remove_all reports a failure instead of throwing; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    fs::remove_all(assets, ignored);
  }

  // No image and no sprite both give 0 x 0, so showing nothing can be compared like any size. The
  // sizes also tell the icons apart: 4 x 4 is id 1 and 8 x 2 is id 2.
  static engine::Vector2 SizeOn(const engine::Image* image) {
    return image && image->Sprite() ? image->Sprite()->Size() : engine::Vector2{0, 0};
  }

  fs::path assets;
  // The fixture shares the opener with the services so that a test can read what was opened. As a
  // member initializer it exists before the constructor body registers it.
  std::shared_ptr<platform::RecordingUrlOpener> opener = std::make_shared<platform::RecordingUrlOpener>();
};

TEST_F(AppWidgetsThreadTest, TheProfileIconShowsTheIconOfTheLatestIdFromTheAssets) {
  auto& object = UiObject("icon");
  object.AddComponent<engine::Image>();
  auto& icon = Bound<quor::BoundProfileIcon>(object, true);
  player.Step();
  // The asset reads run one after another on one worker and come back in order: once a read asked
  // for now is back, every load the view started before it has finished (watchdog: ten seconds).
  auto settle = [&] {
    auto fence = quor::WebRequestHelper::GetSprite("Icons", "1.png");
    return player.RunUntil([&] { return fence.IsCompleted(); }, 10.0);
  };
  // No frame passes between the two ids, so both loads are under way together. A final size of 4 x
  // 4 would mean that the result for the older id was put on view.
  reading->Current(engine::Value::Of(std::string("1")));
  reading->Current(engine::Value::Of(std::string("2")));
  EXPECT_EQ(SizeOn(icon.Image()), (engine::Vector2{0, 0})) << "emptyOnNull clears the old icon at once";
  ASSERT_TRUE(settle());
  EXPECT_EQ(SizeOn(icon.Image()), (engine::Vector2{8, 2})) << "the icon asked for first may not win";
  // A missing icon, a file that is no picture and an id that is no file name show nothing.
  for (const char* id : {"9", "3", "../1"}) {
    SCOPED_TRACE(id);
    reading->Current(engine::Value::Of(std::string(id)));
    ASSERT_TRUE(settle());
    EXPECT_EQ(SizeOn(icon.Image()), (engine::Vector2{0, 0}));
  }
  // Each bad id fails at a different stage: 9 has no file, 3 is read but cannot be decoded, and
  // the id with a path in it is turned down as an id.
  EXPECT_TRUE(log.HasWarning("The asset Icons/9.png cannot be read"));
  EXPECT_TRUE(log.HasWarning("The asset Icons/3.png is not an image"));
  EXPECT_TRUE(log.HasWarning("\"../1\" is no icon id"));
  // A view destroyed while its icon loads is left alone.
  reading->Current(engine::Value::Of(std::string("1")));
  engine::Destroy(object);
  // This wait lets the pending load come back after its object is gone. Nothing is compared
  // afterwards; the test passes if the late result touches nothing that was destroyed.
  ASSERT_TRUE(settle());
  player.Step(2);
}

TEST_F(AppWidgetsThreadTest, TheAssetReaderYieldsNoSpriteForMissingBadOrEscapingFiles) {
  auto task = quor::WebRequestHelper::GetSprite("Icons", "1.png");
  ASSERT_TRUE(player.RunUntil([&] { return task.IsCompleted(); }, 10.0));
  ASSERT_TRUE(task.Result());
  EXPECT_EQ(task.Result()->Pivot(), (engine::Vector2{0.5f, 0.5f}));
  // A failed read still completes its task, with an empty sprite, so a caller has to check the
  // result and not just completion.
  for (const char* name : {"missing.png", "3.png", "../../etc/passwd"}) {
    auto failed = quor::WebRequestHelper::GetSprite("Icons", name);
    ASSERT_TRUE(player.RunUntil([&] { return failed.IsCompleted(); }, 10.0));
    EXPECT_FALSE(failed.Result()) << name;
  }
  EXPECT_TRUE(log.HasWarning("Refused to read the asset"));
}

TEST_F(AppWidgetsThreadTest, TheTimerShowsBoundSecondsThroughTheSharedDurationPatterns) {
  // The invariant culture keeps the machine's regional settings out of the expected texts.
  engine::CultureInfo::SetCurrent(engine::CultureInfo::Invariant());
  auto& object = UiObject("timer");
  auto& label = object.AddComponent<engine::RichTextLabel>();
  auto& timer = Bound<quor::BoundTimerText>(object);
  // After C++ unescaping the pattern is mm\:ss, in which the backslash makes the colon a literal
  // character.
  timer.fields.formatString = "mm\\:ss";
  player.Step();
  struct Case {
    engine::Value value;
    std::string shown;
  };
  // 65 seconds are 1 minute and 5 seconds, and 65.4996 drops its fraction. 3599.9996 is rounded to
  // the nearest millisecond first, which makes it a full hour; the pattern has no hours, so 00:00
  // remains. A text and none empty the label, even a text that reads as a number.
  const Case cases[] = {{engine::Value::Of(65), "01:05"},
                        {engine::Value::Of(65.4996), "01:05"},
                        {engine::Value::Of(3599.9996f), "00:00"},
                        {engine::Value::Of(std::string("65")), ""},
                        {engine::Value(), ""}};
  for (const Case& c : cases) {
    reading->Current(c.value);
    EXPECT_EQ(label.Text(), c.shown);
  }
  timer.fields.formatString = "%h\\:mm\\:ss\\.fff";
  // 3725.0005 seconds are 3600 + 120 + 5 and half a millisecond, which is rounded up to .001. The
  // single h writes the hour without a leading zero.
  reading->Current(engine::Value::Of(3725.0005));
  EXPECT_EQ(label.Text(), "1:02:05.001");
}

TEST_F(AppWidgetsThreadTest, ATappedLinkReachesTheAddressHandlerWithItsId) {
  // The label covers the whole 400 x 200 screen from the lower left corner, so the points found by
  // the scan below can be tapped as they are.
  auto& object = UiObject("text", {400, 200});
  auto& label = object.AddComponent<engine::RichTextLabel>([](engine::RichTextLabel& l) {
    l.FontSize(40);
    l.Text("<link=\"https://example.org/help?a=1&b=2\">Help</link> <link=\"file:///etc/passwd\">Bad</link> none");
  });
  object.AddComponent<quor::StyledTextOpenLink>();
  player.Step();
  // Lays the text out now, so that the scan can ask where the links are.
  engine::Canvas::ForceUpdateCanvases();
  // Where each link lies, and a point of the label that is no link.
  std::map<std::string, engine::Vector2> links;
  std::optional<engine::Vector2> plain;
  // The scan probes every fourth pixel. For each link the map keeps the first point found, since
  // emplace does not overwrite, and the plain point is the first one without a link to the right
  // of x = 300.
  for (float y = 2; y < 200; y += 4) {
    for (float x = 2; x < 400; x += 4) {
      if (auto link = label.GetLinkAt({x, y}))
        links.emplace(*link, engine::Vector2{x, y});
      else if (!plain && x > 300)
        plain = engine::Vector2{x, y};
    }
  }
  // Checked first because the lookups below would throw for a link that was not found.
  ASSERT_EQ(links.size(), 2u) << "the links were not found on the label";
  ASSERT_TRUE(plain);
  // The taps go through the pointer and the event system, as the user's would.
  Tap(links.at("https://example.org/help?a=1&b=2"));
  ASSERT_EQ(opener->opened.size(), 1u);
  EXPECT_EQ(opener->opened[0], "https://example.org/help?a=1&b=2");
  Tap(*plain);
  Tap(links.at("file:///etc/passwd"));
  // The count stays at 1 after both taps. The warning shows that the second one did reach its link
  // and was turned down, rather than missing it.
  EXPECT_EQ(opener->opened.size(), 1u);
  EXPECT_TRUE(log.HasWarning("The link file:///etc/passwd was not opened"));
}

TEST_F(AppWidgetsThreadTest, ABoundImageClearedByNoneIsEnabledAgainByASpriteAndCanTakeItsSize) {
  auto& object = UiObject("image");
  object.AddComponent<engine::Image>();
  auto& view = Bound<Morvane::Sorvanto::UI::Misc::BoundImage>(object, true);
  view.fields.resize = true;
  player.Step();
  reading->Current(engine::Value::Of(engine::Sprite::FromTexture(engine::Texture::Filled(4, 4, engine::Color::Red()))));
  // With emptyOnNull on, none switches the image component off, so the next sprite has to switch
  // it on again as well as replace the picture.
  reading->Current(engine::Value());
  auto enabled = [&] {
    const engine::Image* image = view.Image();
    return image && image->Enabled();
  };
  EXPECT_FALSE(enabled());
  reading->Current(
      engine::Value::Of(engine::Sprite::FromTexture(engine::Texture::Filled(30, 10, engine::Color::Red()))));
  EXPECT_TRUE(enabled());
  const engine::RectTransform* rect = object.GetRectTransform();
  // With resize on, the rect takes the sprite's 30 x 10 pixels in place of the 100 x 50 the object
  // was made with.
  EXPECT_EQ(rect ? rect->SizeDelta() : engine::Vector2{}, (engine::Vector2{30, 10}));
}

TEST_F(AppWidgetsThreadTest, ABoundImageHidesItsIndicatorForASpriteAndReEnabledShowsTheValueBoundMeanwhile) {
  auto& object = UiObject("image");
  object.AddComponent<engine::Image>();
  object.AddComponent<engine::AspectRatioFitter>();
  auto& indicator = engine::CreateObject("spinner");
  auto& view = Bound<Morvane::Sorvanto::UI::Misc::BoundImage>(
      object, true, [&](auto& v) { v.fields.loadingIndicator = engine::Ref<engine::SceneObject>(&indicator); });
  player.Step();
  auto sprite = [](int w, int h) {
    return engine::Value::Of(engine::Sprite::FromTexture(engine::Texture::Filled(w, h, engine::Color::Red())));
  };
  reading->Current(sprite(30, 10));
  EXPECT_FALSE(indicator.ActiveSelf());
  EXPECT_EQ(SizeOn(view.Image()), (engine::Vector2{30, 10}));
  const auto* fitter = object.GetComponent<engine::AspectRatioFitter>();
  ASSERT_NE(fitter, nullptr);
  // The fitter gets the sprite's width divided by its height, 30 / 10.
  EXPECT_FLOAT_EQ(fitter->AspectRatio(), 3.0f);
  // Switched off and on again, the view takes up the value bound while it was off and still follows.
  view.Enabled(false);
  reading->Current(sprite(8, 2));
  view.Enabled(true);
  // No value is sent after the view is enabled; it has to fetch the current one itself.
  EXPECT_EQ(SizeOn(view.Image()), (engine::Vector2{8, 2}));
  reading->Current(sprite(5, 5));
  EXPECT_EQ(SizeOn(view.Image()), (engine::Vector2{5, 5}));
  // Destroyed, it ignores every value.
  const engine::Ref<engine::Image> image(view.Image());
  engine::Destroy(view);
  reading->Current(sprite(6, 3));
  EXPECT_EQ(SizeOn(image.Get()), (engine::Vector2{5, 5}));
}

TEST(CacheExtensionsTest, RandomizedListsNumbersAndFirstCapitals) {
  EXPECT_TRUE(Extensions::GetRandomizedList(std::vector<int>{}, 5).empty()) << "an empty list gives nothing";
  EXPECT_TRUE(Extensions::GetRandomizedList(std::vector<int>{1, 2, 3}, 0).empty());
  // Seven items from three values come as shuffled rounds: places 0 to 2 and 3 to 5 each hold 1, 2
  // and 3 once, and the seventh starts another round. The order is random, so only the content of
  // the full rounds is checked.
  const auto seven = Extensions::GetRandomizedList(std::vector<int>{1, 2, 3}, 7);
  ASSERT_EQ(seven.size(), 7u);
  // A set drops duplicates, so a round such as 1, 1, 2 would come out as {1, 2} and fail.
  for (std::size_t block = 0; block < 6; block += 3)
    EXPECT_EQ(std::set<int>(seven.begin() + static_cast<long>(block), seven.begin() + static_cast<long>(block) + 3),
              (std::set<int>{1, 2, 3}));
  // Text that is no number gives 0, while the parse below accepts surrounding spaces, a sign and
  // an exponent.
  EXPECT_EQ(Extensions::ParseOrDefault("abc"), 0.0f);
  EXPECT_EQ(Extensions::ParseOrNull(" -1.5e3 "), -1500.0f);
  EXPECT_EQ(Extensions::FirstCharToUpper(std::string()), std::string());
  // No text stays no text and does not turn into an empty one.
  EXPECT_EQ(Extensions::FirstCharToUpper(std::nullopt), std::nullopt);
  // The first letter takes two bytes in UTF-8, C3 A9 for the small and C3 89 for the capital, so
  // the change has to work on the whole character, not on the first byte.
  EXPECT_EQ(Extensions::FirstCharToUpper(std::string("\xC3\xA9lan")), std::string("\xC3\x89lan"));
  EXPECT_FLOAT_EQ(Extensions::RectAspectRatio(engine::Rect(0, 0, 200, 100)), 2.0f);
  EXPECT_EQ(Extensions::Count(std::vector<int>{1, 2}), 2u);
  // The pivot is the corner here, unlike the centred one of a sprite from
  // WebRequestHelper::GetSprite.
  EXPECT_EQ(Extensions::ConvertToSprite(engine::Texture::Filled(2, 2, engine::Color::Red()))->Pivot(),
            (engine::Vector2{0, 0}));
}

}  // namespace
