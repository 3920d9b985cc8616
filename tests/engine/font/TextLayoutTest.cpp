/*
 * Checks line breaking, alignment, sizing, overflow, automatic font size and carets by laying out
 * short texts and reading back the lines, characters and glyphs. A test fills in a settings
 * object, often from Box, and passes it to Lay, which parses, shapes and builds the layout in that
 * order. Expected positions are mostly worked out from measured widths and the font's metrics
 * instead of being written as pixel numbers, so they follow the font in use. Vertical positions
 * grow downwards, and caret indices count UTF-16 units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "TextFixture.h"

namespace {

using engine::HorizontalAlignment;
using engine::TextLayoutSettings;
using engine::TextOverflow;
using engine::VerticalAlignment;
using font_test::Laid;

class TextLayoutTest : public font_test::TextFixture {
 protected:
  // Whether a line other than the last ends inside a word.
  static bool BreaksAWord(const Laid& laid) {
    // Each line text keeps the space or line break it ended with, so a line that ends in anything
    // else was cut inside a word.
    const auto lines = laid.LineTexts();
    // The last line is left out because it ends with the text. Writing i + 1 < size also avoids
    // size - 1, which would wrap round for an empty list.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i].empty() || (lines[i].back() != ' ' && lines[i].back() != '\n')) return true;
    return false;
  }
  static const engine::FontMetrics& Metrics() {
    return engine::FontLibrary::Current().Face("DejaVu Sans", false, false).Metrics();
  }
};

TEST_F(TextLayoutTest, LinesBreakAtSpacesAndAWordLongerThanALineBreaksByCharacter) {
  struct Case {
    const char* text;
    float width;
    bool wrap;
    std::vector<std::string> lines;
  };
  // The limits are measured with Width, so each case fits its words exactly or nearly so. Spaces
  // stay with the line they end, two in a row as well. At width 0 a line still takes one
  // character, a line break at the end opens an empty last line, and an empty text has one empty
  // line. With wrapping off only line breaks in the text start a new line.
  const Case cases[] = {
      {"one two three", Width("one two") + 0.5f, true, {"one two ", "three"}},
      {"one two", Width("one"), true, {"one ", "two"}},
      {"one  two", Width("one"), true, {"one  ", "two"}},
      {"ab aaaaaaaa", Width("aaaa"), true, {"ab ", "aaaa", "aaaa"}},
      {"aaaa", 0, true, {"a", "a", "a", "a"}},
      {"a\n\nb", 1000, true, {"a\n", "\n", "b"}},
      {"a\n", 1000, true, {"a\n", ""}},
      {"", 1000, true, {""}},
      {"one two three", 10, false, {"one two three"}},
      {"one two\nthree", 10, false, {"one two\n", "three"}},
  };
  for (const Case& c : cases) {
    TextLayoutSettings s = Box(c.width, 1000);
    s.wordWrapping = c.wrap;
    EXPECT_EQ(Lay(c.text, s).LineTexts(), c.lines) << c.text;
  }
}

TEST_F(TextLayoutTest, SpacesAtTheEndOfALineHangAndDoNotCountInItsWidth) {
  const Laid laid = Lay("one two", Box(Width("one"), 1000));
  ASSERT_EQ(laid.layout.Lines().size(), 2u);
  // The box is exactly as wide as "one". If the space behind it counted, this line would be too
  // wide for the box.
  EXPECT_FLOAT_EQ(laid.layout.Lines()[0].width, Width("one"));
  EXPECT_FLOAT_EQ(laid.layout.Size().x, std::max(Width("one"), Width("two")));
}

TEST_F(TextLayoutTest, LinesAlignInTheBoxHorizontallyAndVertically) {
  const float w = Width("abc");
  struct Case {
    HorizontalAlignment horizontal;
    VerticalAlignment vertical;
    float left, top;  // of the text, in a 300 x 200 box
  };
  const Laid top = Lay("abc", Box(300, 200));
  const float h = top.layout.Size().y;
  // The free space, 300 - w across and 200 - h down, goes wholly after the text, half before it or
  // wholly before it.
  for (const Case& c : {Case{HorizontalAlignment::Left, VerticalAlignment::Top, 0, 0},
                        Case{HorizontalAlignment::Center, VerticalAlignment::Middle, (300 - w) / 2, (200 - h) / 2},
                        Case{HorizontalAlignment::Right, VerticalAlignment::Bottom, 300 - w, 200 - h}}) {
    TextLayoutSettings s = Box(300, 200);
    s.horizontal = c.horizontal;
    s.vertical = c.vertical;
    const Laid laid = Lay("abc", s);
    const auto& line = laid.layout.Lines()[0];
    EXPECT_NEAR(line.left, c.left, 1e-3f);
    EXPECT_NEAR(laid.layout.Characters()[0].left, c.left, 1e-3f);
    // The top of a line is its baseline minus its ascent, because y grows downwards.
    EXPECT_NEAR(line.baseline - line.ascent, c.top, 1e-3f);
  }
}

TEST_F(TextLayoutTest, JustifiedLinesFillTheBoxExceptTheLastOfEachParagraph) {
  // Three words fit with 5 pixels to spare and a fourth does not, so both paragraphs break after
  // their third word and the spare pixels have to be spread.
  TextLayoutSettings s = Box(Width("aa aa aa") + 5, 1000);
  s.horizontal = HorizontalAlignment::Justified;
  const Laid laid = Lay("aa aa aa aa\naa aa aa aa", s);
  ASSERT_EQ(laid.LineTexts(), (std::vector<std::string>{"aa aa aa ", "aa\n", "aa aa aa ", "aa"}));
  const auto& chars = laid.layout.Characters();
  EXPECT_NEAR(chars[7].right, s.width, 1e-3f);  // the last "a" of the first line
  // Index 10 is the last letter of the second line: eleven characters precede the line break, at 0
  // to 10. That line ends its paragraph and keeps its natural width.
  EXPECT_NEAR(chars[10].right, Width("aa"), 1e-3f);
  // The third line opens the second paragraph and is not its last, so it is stretched as well.
  EXPECT_NEAR(laid.layout.Lines()[2].width, s.width, 1e-3f);
}

TEST_F(TextLayoutTest, ThePreferredSizeFollowsFontSizeLineSpacingAndScale) {
  EXPECT_NEAR(Width("Hello world", 72), 2 * Width("Hello world", 36), 1e-3f);
  EXPECT_GT(Width("Hello world"), Width("Hello"));
  const auto& m = Metrics();
  // The metrics are fractions of the font size, and the descender is a positive depth, so it is
  // added.
  const float lineHeight = (m.ascender + m.descender + m.lineGap) * 36;
  TextLayoutSettings s = Box(1000, 1000);
  // Three lines are two line steps apart from first to last baseline, plus one ascender above and
  // one descender below; no line gap follows the last line. A line spacing of 2 doubles the steps
  // and nothing else, which makes 4 line heights.
  EXPECT_NEAR(Lay("a\nb\nc", s).layout.Size().y, (m.ascender + m.descender) * 36 + 2 * lineHeight, 1e-3f);
  s.lineSpacing = 2;
  EXPECT_NEAR(Lay("a\nb\nc", s).layout.Size().y, (m.ascender + m.descender) * 36 + 4 * lineHeight, 1e-3f);
  s.lineSpacing = 1;
  s.pixelsPerUnit = 2;
  const Laid scaled = Lay("a\nb\nc", s);
  EXPECT_NEAR(scaled.layout.Size().y, 2 * Lay("a\nb\nc", Box(1000, 1000)).layout.Size().y, 1e-3f);
  // The scale multiplies the size at which glyphs are drawn: 36 * 2 = 72.
  EXPECT_FLOAT_EQ(scaled.layout.Glyphs()[0].pixelSize, 72);
  // An empty text has size zero, although it still has one line for the caret.
  EXPECT_EQ(Lay("", s).layout.Size(), (engine::Vector2{0, 0}));
}

TEST_F(TextLayoutTest, OverflowShowsTruncatesOrEndsWithAnEllipsis) {
  const std::string text = "one\ntwo\nthree\nfour";
  const float twoLines = Lay("one\ntwo", Box(1000, 1000)).layout.Size().y;
  // Laid out glyphs carry an index and no character, so the ellipsis is shaped here to learn which
  // index to look for.
  const auto ellipsisGlyph = [&] {
    std::vector<engine::ShapedGlyph> glyphs;
    engine::FontLibrary::Current().Face("DejaVu Sans", false, false).Shape(U"\u2026", glyphs);
    return glyphs.at(0).index;
  }();
  struct Case {
    TextOverflow overflow;
    std::size_t shownLines;
    std::size_t glyphs;
    bool ellipsis;
  };
  // The text has 3 + 3 + 5 + 4 = 15 letters, and line breaks draw no glyph. Two lines keep 6 of
  // them, and the ellipsis makes 7.
  for (const Case& c : {Case{TextOverflow::Overflow, 4, 15, false}, Case{TextOverflow::Truncate, 2, 6, false},
                        Case{TextOverflow::Ellipsis, 2, 7, true}}) {
    // The extra pixel keeps rounding from pushing out the second line and is far too little for a
    // third.
    TextLayoutSettings s = Box(1000, twoLines + 1);
    s.overflow = c.overflow;
    const Laid laid = Lay(text, s);
    std::size_t shown = 0;
    for (const auto& line : laid.layout.Lines()) shown += line.visible;
    EXPECT_EQ(shown, c.shownLines);
    EXPECT_EQ(laid.layout.Glyphs().size(), c.glyphs);
    EXPECT_EQ(laid.layout.Truncated(), c.overflow != TextOverflow::Overflow);
    EXPECT_EQ(laid.layout.Glyphs().back().index == ellipsisGlyph, c.ellipsis);
    EXPECT_LE(laid.layout.Size().y, c.overflow == TextOverflow::Overflow ? 1000 : s.height);
  }
}

TEST_F(TextLayoutTest, AnUnwrappedLineIsCutAtTheBoxEdgeWhenOverflowIsNotAllowed) {
  for (TextOverflow overflow : {TextOverflow::Truncate, TextOverflow::Ellipsis}) {
    TextLayoutSettings s = Box(Width("Hello wor"), 1000);
    s.wordWrapping = false;
    s.overflow = overflow;
    s.horizontal = HorizontalAlignment::Right;
    const Laid laid = Lay("Hello world, how are you", s);
    EXPECT_TRUE(laid.layout.Truncated());
    EXPECT_LE(laid.layout.Lines()[0].width, s.width + 0.01f);
    // A right-aligned line is placed by its width. If that still included the part cut off, the
    // line would begin left of the box.
    EXPECT_GE(laid.layout.Lines()[0].left, -0.01f);
    for (const auto& c : laid.layout.Characters())
      if (c.visible) {
        EXPECT_LE(c.right, s.width + 0.01f);
      }
    // Characters that were cut stay in the list, marked as not visible, so the list still covers
    // the whole text.
    EXPECT_FALSE(laid.layout.Characters().back().visible);
  }
}

TEST_F(TextLayoutTest, AutoSizeTakesTheLargestSizeAtWhichTheTextFitsWithoutBreakingAWord) {
  const std::string text = "Auto sized text that wraps in its box";
  TextLayoutSettings s = Box(300, 100);
  s.autoSize = true;
  s.fontSizeMin = 8;
  s.fontSizeMax = 200;
  const float size = Lay(text, s).layout.FontSize();
  // A size strictly between the limits shows that the box decided it. At either limit the two
  // checks below would prove nothing.
  ASSERT_GT(size, 8);
  ASSERT_LT(size, 200);
  // The size found is tried as a fixed size and has to fit, with every break between words.
  const Laid fits = Lay(text, Box(300, 100, size));
  EXPECT_LE(fits.layout.Size().y, 100.01f);
  EXPECT_FALSE(BreaksAWord(fits));
  // A tenth larger must fail by height or by a broken word, so the size found is at most 0.1 below
  // the largest that fits.
  const Laid larger = Lay(text, Box(300, 100, size + 0.1f));
  EXPECT_TRUE(larger.layout.Size().y > 100.01f || BreaksAWord(larger));

  s.height = 1;
  // Nothing fits into a height of 1, so the size stops at the minimum and the text overflows.
  EXPECT_FLOAT_EQ(Lay(text, s).layout.FontSize(), 8);
  s.width = s.height = 1000;
  EXPECT_FLOAT_EQ(Lay("ok", s).layout.FontSize(), 200);
}

TEST_F(TextLayoutTest, AutoSizeScalesSizeTagsWithTheText) {
  TextLayoutSettings s = Box(200, 50, 40);
  s.autoSize = true;
  s.fontSizeMin = 1;
  s.fontSizeMax = 40;
  const Laid laid = Lay("<size=20>small</size> and large", s);
  const float size = laid.layout.FontSize();
  ASSERT_LT(size, 40);
  // The tag's 20 is half of the label's 40 and stays half of whatever size is chosen: at 30 it
  // would be drawn at 15.
  EXPECT_NEAR(laid.layout.Glyphs()[0].pixelSize, 20 * size / 40, 1e-3f);
  EXPECT_NEAR(laid.layout.Glyphs().back().pixelSize, size, 1e-3f);
}

TEST_F(TextLayoutTest, SubscriptsAndSuperscriptsAreSmallerAndOffTheBaseline) {
  const Laid laid = Lay("x<sup>2</sup>y<sub>3</sub>", Box(1000, 1000));
  const auto& g = laid.layout.Glyphs();
  // One glyph each for x, 2, y and 3, in that order, so 1 is the superscript and 3 the subscript.
  ASSERT_EQ(g.size(), 4u);
  EXPECT_LT(g[1].pixelSize, g[0].pixelSize);
  EXPECT_LT(g[1].origin.y, g[0].origin.y);  // y points down: a superscript sits higher
  EXPECT_LT(g[3].pixelSize, g[2].pixelSize);
  EXPECT_GT(g[3].origin.y, g[2].origin.y);
}

TEST_F(TextLayoutTest, CaretsSitBetweenCharactersAndAtTheStartOfTheLineAfterABreak) {
  const Laid laid = Lay("ab\ncd\n", Box(1000, 1000));
  const auto& layout = laid.layout;
  const auto& chars = layout.Characters();
  struct Case {
    int index;
    int line;
    float x;
  };
  // Index 2 lies before the first line break, at the right edge of b, and index 3 starts the next
  // line. Index 6 follows the last break, on the empty third line. Indices outside the text are
  // moved to its nearest end, so -3 acts as 0 and 99 as 6.
  for (const Case& c : {Case{-3, 0, 0}, Case{0, 0, 0}, Case{1, 0, chars[1].left}, Case{2, 0, chars[1].right},
                        Case{3, 1, 0}, Case{5, 1, chars[4].right}, Case{6, 2, 0}, Case{99, 2, 0}}) {
    const auto caret = layout.CaretAt(c.index);
    EXPECT_EQ(caret.line, c.line) << c.index;
    EXPECT_FLOAT_EQ(caret.x, c.x) << c.index;
    EXPECT_LT(caret.top, caret.bottom);
  }
  // A point at each caret finds it again.
  for (int i = 0; i <= 6; ++i) {
    const auto caret = layout.CaretAt(i);
    // The small shift to the right stays closer to this caret than to the next one, and the middle
    // height picks the caret's line.
    EXPECT_EQ(layout.CaretIndexAt({caret.x + 0.1f, (caret.top + caret.bottom) / 2}), i) << i;
  }
  EXPECT_EQ(layout.CaretIndexAt({-50, -50}), 0);
  // Far to the right of the first line the nearest caret is the one before its line break, 2, and
  // not 3, which belongs to the next line.
  EXPECT_EQ(layout.CaretIndexAt({500, 5}), 2);
}

TEST_F(TextLayoutTest, CaretIndicesCountUtf16UnitsAndNeverSplitAPair) {
  const Laid laid = Lay("a\U0001D11Eb", Box(1000, 1000));
  const auto& layout = laid.layout;
  // The clef takes units 1 and 2, so index 2 falls inside its pair and the caret is moved back to
  // the clef's start.
  EXPECT_FLOAT_EQ(layout.CaretAt(2).x, layout.CaretAt(1).x);
  EXPECT_GT(layout.CaretAt(3).x, layout.CaretAt(1).x);
  const auto& chars = layout.Characters();
  EXPECT_EQ(chars[2].utf16Index, 3);
  // A sweep in steps of one pixel across the line and a little past it never lands inside the
  // pair.
  for (float x = 0; x < layout.Size().x + 10; x += 1) EXPECT_NE(layout.CaretIndexAt({x, 10}), 2);
  TextLayoutSettings centred = Box(300, 100);
  centred.horizontal = HorizontalAlignment::Center;
  // With no characters to measure, the caret stands where a centred line of width 0 would: 300 /
  // 2.
  EXPECT_FLOAT_EQ(Lay("", centred).layout.CaretAt(0).x, 150);
}

TEST_F(TextLayoutTest, AbsurdSettingsGiveAWarningAndASaneLayout) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* name;
    // A plain function pointer takes only lambdas without captures, so NaN and infinity are handed
    // in as arguments.
    void (*change)(TextLayoutSettings&, float, float);
    const char* warning;
  };
  const Case cases[] = {
      {"NaN font size", [](TextLayoutSettings& s, float n, float) { s.fontSize = n; }, "font size nan"},
      {"negative font size", [](TextLayoutSettings& s, float, float) { s.fontSize = -5; }, "font size -5"},
      {"font size 0", [](TextLayoutSettings& s, float, float) { s.fontSize = 0; }, "font size 0 shows no text"},
      {"huge font size", [](TextLayoutSettings& s, float, float) { s.fontSize = 1e9f; },
       "font size 1000000000 is out of range; using 2048"},
      {"10^7 wide box", [](TextLayoutSettings& s, float, float) { s.width = 1e7f; },
       "width 10000000 is out of range; using 1000000"},
      {"NaN width", [](TextLayoutSettings& s, float n, float) { s.width = n; }, "width nan"},
      {"infinite height", [](TextLayoutSettings& s, float, float i) { s.height = i; }, "height inf"},
      {"infinite line spacing", [](TextLayoutSettings& s, float, float i) { s.lineSpacing = i; }, "line spacing inf"},
      {"zero scale", [](TextLayoutSettings& s, float, float) { s.pixelsPerUnit = 0; }, "scale factor 0"},
      {"minimum above maximum",
       [](TextLayoutSettings& s, float, float) { s.autoSize = true, s.fontSizeMin = 50, s.fontSizeMax = 10; },
       "maximum font size 10 is below the minimum 50"},
      {"NaN minimum", [](TextLayoutSettings& s, float n, float) { s.autoSize = true, s.fontSizeMin = n; },
       "minimum font size nan"},
  };
  for (const Case& c : cases) {
    TextLayoutSettings s = Box(300, 200);
    // Centring in both directions brings the width and height of the box into the positions, so a
    // NaN or infinity left in either would reach the glyph origins checked below.
    s.horizontal = HorizontalAlignment::Center;
    s.vertical = VerticalAlignment::Middle;
    c.change(s, nan, inf);
    const Laid laid = Lay("Some <b>text</b> that wraps\nin lines", s);
    // This has to be an ASSERT, because the next line reads the first warning.
    ASSERT_FALSE(laid.warnings.empty()) << c.name;
    EXPECT_NE(laid.warnings[0].find(c.warning), std::string::npos) << c.name << ": " << laid.warnings[0];
    EXPECT_TRUE(std::isfinite(laid.layout.Size().x) && std::isfinite(laid.layout.Size().y)) << c.name;
    EXPECT_LE(laid.layout.Size().x, engine::TextLayout::MaxExtent) << c.name;
    for (const auto& g : laid.layout.Glyphs())
      ASSERT_TRUE(std::isfinite(g.origin.x) && std::isfinite(g.origin.y) && g.pixelSize <= 2048) << c.name;
  }
}

TEST_F(TextLayoutTest, AZeroWidthBoxPutsEachCharacterOnItsOwnLine) {
  const std::string text(5000, 'x');
  // No character fits into a width of 0, but each line takes at least one, otherwise the breaking
  // could never get to the end of the text.
  const Laid laid = Lay(text, Box(0, 0));
  // A box of size zero is a valid setting and gives no warning, unlike the NaN and infinite sizes
  // above.
  EXPECT_TRUE(laid.warnings.empty());
  EXPECT_EQ(laid.layout.Lines().size(), text.size());
}

}  // namespace
