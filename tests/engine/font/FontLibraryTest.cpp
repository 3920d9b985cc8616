/*
 * Checks how family names and styles resolve to font faces and how glyph bitmaps are cached. The
 * fixture gives the library a temporary assets folder, into which a test copies or writes font
 * files before it asks for a face. Faces are compared by address, by file or by the ink of a drawn
 * glyph. A log watcher counts warnings and errors, because a failed lookup still returns a face
 * and so shows mainly in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <numeric>
#include <random>

#include "TextFixture.h"
#include "support/LogWatcher.h"

namespace {

namespace fs = std::filesystem;

// The tests use the real font, so DejaVu Sans must be installed in the system folder of the
// machine that runs them.
const fs::path kSystemRegular = fs::path(engine::FontLibrary::SystemFolder) / "DejaVuSans.ttf";

// A fresh context with an empty assets folder of its own.
class FontLibraryTest : public font_test::TextFixture {
 protected:
  FontLibraryTest() {
    // A random suffix keeps the folders of test processes that run at the same time apart.
    std::random_device random;
    assets_ = fs::temp_directory_path() / ("quor-fonts-" + std::to_string(random()));
    fs::create_directories(assets_ / "fonts");
    Fonts().AssetFolder(assets_);
  }
  ~FontLibraryTest() override {
    // With an error code remove_all reports a failure instead of throwing, and an exception
    // leaving a destructor would end the process.
    std::error_code ignored;
    fs::remove_all(assets_, ignored);
  }

  static engine::FontLibrary& Fonts() { return engine::FontLibrary::Current(); }
  // The number of covered pixels of a glyph's bitmap, weighted by coverage.
  static long Ink(engine::FontFace& face, char32_t code, float size) {
    std::vector<engine::ShapedGlyph> glyphs;
    // Rasterize takes a glyph index and not a character, so the character is shaped first. If
    // shaping gave no glyph, at(0) throws and the test fails.
    face.Shape(std::u32string(1, code), glyphs);
    const auto bitmap = face.Rasterize(glyphs.at(0).index, size);
    return std::accumulate(bitmap.pixels.begin(), bitmap.pixels.end(), 0L);
  }

  testing_support::LogWatcher log_;
  fs::path assets_;
};

TEST_F(FontLibraryTest, DejaVuSansComesFromTheSystemFolderInEachStyle) {
  engine::FontFace& regular = Fonts().Face("DejaVu Sans", false, false);
  EXPECT_EQ(regular.File(), kSystemRegular);
  EXPECT_EQ(Fonts().Face("DejaVu Sans", true, false).File().filename(), "DejaVuSans-Bold.ttf");
  // Only the face objects are compared for the italic styles, not their files, so a slant made
  // from an upright file passes too.
  EXPECT_NE(&Fonts().Face("DejaVu Sans", false, true), &regular);
  EXPECT_NE(&Fonts().Face("DejaVu Sans", true, true), &Fonts().Face("DejaVu Sans", false, true));
  // The family is also found when its name is written without the space.
  EXPECT_EQ(&Fonts().Face("DejaVuSans", false, false), &regular);
  EXPECT_GT(Ink(Fonts().Face("DejaVu Sans", true, false), U'o', 40), Ink(regular, U'o', 40));
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning) + log_.Count(engine::LogLevel::Error), 0);
}

TEST_F(FontLibraryTest, AnUnknownOrUnsafeNameFallsBackToDejaVuSansWithOneWarningPerName) {
  for (const char* name : {"Comic Nonsense", "../../etc/passwd", "a/b", "", "-rf"}) {
    // The watcher is cleared for each name, so the counts below belong to that name alone.
    log_.Clear();
    EXPECT_EQ(&Fonts().Face(name, false, false), &Fonts().Face("DejaVu Sans", false, false)) << name;
    EXPECT_EQ(&Fonts().Face(name, true, false), &Fonts().Face("DejaVu Sans", true, false)) << name;
    // Two styles were asked for and one warning came: it is given per name and not per style.
    EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 1) << name;
    EXPECT_TRUE(log_.HasWarning(fmt::format("Font \"{}\" was not found; using DejaVu Sans", name))) << name;
    EXPECT_FALSE(Fonts().HasFamily(name)) << name;
  }
  // The fallback lays out exactly as DejaVu Sans does.
  EXPECT_FLOAT_EQ(Lay("Hello", {}, "Comic Nonsense").layout.Size().x, Lay("Hello").layout.Size().x);
}

TEST_F(FontLibraryTest, TheAssetsFolderIsSearchedFirstAndAStyleWithoutAFileIsSynthesized) {
  // The file name has no space while the family is asked for as "My Font"; the lookup bridges the
  // two.
  fs::copy_file(kSystemRegular, assets_ / "fonts" / "MyFont.ttf");
  fs::copy_file(kSystemRegular, assets_ / "DejaVuSans.ttf");
  EXPECT_TRUE(Fonts().HasFamily("My Font"));
  engine::FontFace& regular = Fonts().Face("My Font", false, false);
  EXPECT_EQ(regular.File(), assets_ / "fonts" / "MyFont.ttf");
  engine::FontFace& bold = Fonts().Face("My Font", true, false);
  EXPECT_EQ(bold.File(), regular.File());
  // There is no bold file, so the bold face comes from the regular one and is thickened. The check
  // asks for more than a tenth of extra ink, so a face that is bold in name only fails.
  EXPECT_GT(Ink(bold, U'o', 40), Ink(regular, U'o', 40) * 11 / 10);
  // The copy lying directly in the assets folder, outside its fonts subfolder, is found too and
  // wins over the system's file.
  EXPECT_EQ(Fonts().Face("DejaVu Sans", false, false).File(), assets_ / "DejaVuSans.ttf");
  EXPECT_EQ(log_.Count(engine::LogLevel::Warning), 0);
}

TEST_F(FontLibraryTest, AnUnreadableFontFileIsReportedOnceAndDrawsAsDejaVuSans) {
  std::ofstream(assets_ / "Broken.ttf") << "this is no font";
  EXPECT_EQ(&Fonts().Face("Broken", false, false), &Fonts().Face("DejaVu Sans", false, false));
  // The second request gets the same fallback and must not log the error again.
  EXPECT_EQ(&Fonts().Face("Broken", false, false), &Fonts().Face("DejaVu Sans", false, false));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log_.HasError("could not be read as a scalable font"));
}

TEST_F(FontLibraryTest, WithoutAnyFontTextLaysOutWithPlaceholderMetricsAndDrawsNothing) {
  // This folder is never created and the assets folder holds no font files, so even the fallback
  // font cannot be found.
  Fonts().SystemFolderOverride(assets_ / "empty");
  const font_test::Laid laid = Lay("Hello", Box(1000, 100));
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
  EXPECT_TRUE(log_.HasError("Font DejaVu Sans was not found"));
  // Each of the five placeholder glyphs is half the font size wide: 5 * 0.5 * 36 = 90.
  EXPECT_FLOAT_EQ(laid.layout.Size().x, 5 * 0.5f * 36);
  for (const auto& g : laid.layout.Glyphs()) EXPECT_EQ(g.face->Rasterize(g.index, 36).pixels.size(), 0u);
  Lay("again", Box(1000, 100), "Other Name");
  // Asking for another family does not report the absent fallback a second time.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 1);
}

TEST_F(FontLibraryTest, TheGlyphCacheKeepsBitmapsPerFaceGlyphAndQuarterPixelWithinItsBudget) {
  engine::GlyphCache cache;
  engine::FontFace& regular = Fonts().Face("DejaVu Sans", false, false);
  engine::FontFace& bold = Fonts().Face("DejaVu Sans", true, false);
  const auto first = cache.Get(regular, 36, 20);
  EXPECT_EQ(cache.Get(regular, 36, 20.1f), first);  // the same quarter pixel
  EXPECT_NE(cache.Get(regular, 36, 21), first);
  EXPECT_NE(cache.Get(bold, 36, 20), first);
  // Of the four requests only the one at 20.1 finds a bitmap; size 20, size 21 and the bold face
  // each draw one.
  EXPECT_EQ(cache.Hits(), 1u);
  EXPECT_EQ(cache.Misses(), 3u);
  EXPECT_GT(first->width, 0);

  // The budget is four times what the three bitmaps so far take, too little for the sixty glyphs
  // drawn at size 40 below, so some have to be evicted.
  const std::size_t budget = cache.Bytes() * 4;
  cache.Budget(budget);
  for (std::uint32_t glyph = 30; glyph < 90; ++glyph) cache.Get(regular, glyph, 40);
  EXPECT_LE(cache.Bytes(), budget);
  EXPECT_LT(cache.Count(), 60u);
  // An evicted bitmap stays whole for whoever still holds it.
  EXPECT_EQ(first.use_count(), 1);
  EXPECT_EQ(first->pixels.size(), static_cast<std::size_t>(first->width * first->height));

  // A request past the largest size is drawn at it, and absurd sizes stay small.
  EXPECT_LE(cache.Get(regular, 36, 1e9f)->height, 2048);
  EXPECT_LE(cache.Get(regular, 36, std::numeric_limits<float>::quiet_NaN())->height, 2);
}

}  // namespace
