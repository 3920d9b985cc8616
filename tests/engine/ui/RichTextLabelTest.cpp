/*
 * Drives a rich text label on a test canvas and checks what it draws, measures, finds under a
 * point and logs. The fixture builds one label; tests change its properties and call Draw, which
 * records glyph masks and quads in a RecordingDrawContext, so positions, colours and pixels are
 * compared as plain values. Recorded glyph positions also serve as the points at which links are
 * looked up. Screen y grows upwards, so a mask's bottom is its topLeft.y minus its height. After a
 * change of the canvas scale factor, ForceUpdateCanvases has to run before the next Draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "RecordingDrawContext.h"
#include "UiFixture.h"
#include "engine/ui/RichTextLabel.h"
#include "support/LogWatcher.h"

namespace {

using engine::RichTextLabel;
using engine::Vector2;

// A 400 x 200 label whose upper-left corner is at (100, 400) on a 1000 x 500 screen.
class RichTextLabelTest : public ui_test::UiFixture {
 protected:
  RichTextLabelTest() {
    canvas_ = &MakeCanvas("canvas");
    // The pivot {0, 1} is the rect's upper-left corner, so the position {100, 400} places that
    // corner, and the label covers x 100..500 and y 200..400.
    rect_ = &Rect("label", canvas_, {0, 0}, {0, 0}, {0, 1}, {100, 400}, {400, 200});
    label_ = &rect_->GetSceneObject().AddComponent<RichTextLabel>([](RichTextLabel& l) {
      l.FontSize(20);
      l.Color(engine::Color::Black());
    });
    engine::Canvas::ForceUpdateCanvases();
  }

  // Each call fills a fresh context, so an earlier result stays as it was and can be compared with
  // a later one.
  ui_test::RecordingDrawContext Draw() const {
    ui_test::RecordingDrawContext context;
    label_->Draw(context);
    return context;
  }

  engine::RectTransform* canvas_;
  engine::RectTransform* rect_;
  RichTextLabel* label_;
};

TEST_F(RichTextLabelTest, DrawsAMaskPerVisibleGlyphInItsColourAndAQuadPerUnderline) {
  label_->Text("<color=red>ab</color> <u>cd</u> <alpha=#00>e</alpha>");
  label_->Color({0, 0, 1, 0.5f});
  const auto drawn = Draw();
  ASSERT_EQ(drawn.masks.size(), 4u);  // the space has no ink and "e" is fully transparent
  for (std::size_t i = 0; i < 4; ++i) {
    // The tag replaces red, green and blue, but the label's alpha of 0.5 still applies: "a" and
    // "b" are {1, 0, 0, 0.5}, while "c" and "d" keep the label's own blue.
    EXPECT_EQ(drawn.masks[i].color, (i < 2 ? engine::Color{1, 0, 0, 0.5f} : engine::Color{0, 0, 1, 0.5f})) << i;
    EXPECT_GT(drawn.masks[i].topLeft.x, 100);
    EXPECT_LE(drawn.masks[i].topLeft.y, 400);
    // Strictly growing x shows that masks come in reading order, which the indices used for "c"
    // (2) and "d" (3) below depend on.
    if (i > 0) {
      EXPECT_GT(drawn.masks[i].topLeft.x, drawn.masks[i - 1].topLeft.x);
    }
  }
  ASSERT_EQ(drawn.quads.size(), 1u);
  const auto& underline = drawn.quads[0];
  // A control's tint applies to tagged text as to the label's own colour.
  label_->Tint({0.5f, 0.5f, 0.5f, 0.5f});
  const auto tinted = Draw();
  // The tint multiplies channel by channel: red 1 * 0.5 = 0.5 and alpha 0.5 * 0.5 = 0.25.
  EXPECT_EQ(tinted.masks[0].color, (engine::Color{0.5f, 0, 0, 0.25f}));
  EXPECT_EQ(tinted.masks[2].color, (engine::Color{0, 0, 0.5f, 0.25f}));
  // The reference points into the drawing recorded before the tint was set, so the untinted colour
  // is expected here.
  EXPECT_EQ(underline.color, (engine::Color{0, 0, 1, 0.5f}));
  // The line must reach from the left edge of "c" to the right edge of "d", with one pixel of
  // slack, and lie no higher than about two pixels above the bottom of the "c" mask.
  EXPECT_LE(underline.corners[0].x, drawn.masks[2].topLeft.x);
  EXPECT_GE(underline.corners[2].x, drawn.masks[3].topLeft.x + static_cast<float>(drawn.masks[3].width) - 1);
  EXPECT_LT(underline.corners[1].y, drawn.masks[2].topLeft.y - static_cast<float>(drawn.masks[2].height) + 2);
}

// Size 40 at scale 1 and size 20 at scale 2 both come to 40 pixels, so the two masks must match
// pixel for pixel. A glyph rasterized at 20 and then stretched would fail this.
TEST_F(RichTextLabelTest, GlyphsAreRasterizedAtFontSizeTimesTheCanvasScaleFactor) {
  label_->Text("H");
  label_->FontSize(40);
  const auto atForty = Draw();
  label_->FontSize(20);
  canvas_->GetSceneObject().GetComponent<engine::Canvas>()->ScaleFactor(2);
  engine::Canvas::ForceUpdateCanvases();
  const auto scaled = Draw();
  ASSERT_EQ(scaled.masks.size(), 1u);
  EXPECT_EQ(scaled.masks[0].height, atForty.masks[0].height);
  EXPECT_EQ(scaled.masks[0].pixels, atForty.masks[0].pixels);
  // The rect doubled too: its upper-left corner is now at (200, 800).
  EXPECT_NEAR(scaled.masks[0].topLeft.x, 200, 8);
  EXPECT_LE(scaled.masks[0].topLeft.y, 800);
}

TEST_F(RichTextLabelTest, ALinkIsFoundAtItsGlyphsAndNowhereElse) {
  label_->Text("<link=\"first\">ab</link> cd\n<link=second>ef</link>");
  // This makes room between the two lines for the betweenLines probe further down.
  label_->LineSpacing(2);
  const auto drawn = Draw();
  // The space and the newline leave no mask, so indices 0 to 5 are the letters "a" to "f".
  ASSERT_EQ(drawn.masks.size(), 6u);
  const char* expected[] = {"first", "first", nullptr, nullptr, "second", "second"};
  for (std::size_t i = 0; i < 6; ++i) {
    const auto link = label_->GetLinkAt(drawn.masks[i].Center());
    EXPECT_EQ(link.has_value(), expected[i] != nullptr) << i;
    // A failed EXPECT does not end the test, so both sides are checked before they are
    // dereferenced.
    if (link && expected[i]) {
      EXPECT_EQ(*link, expected[i]);
    }
  }
  const auto& d = drawn.masks[3];  // "d", the last glyph of the first line
  const auto& e = drawn.masks[4];
  const float firstLineBottom = d.topLeft.y - static_cast<float>(d.height);
  // The point is in the column of "e", halfway between the bottom of the first line and the top of
  // "e", so only its height keeps it off the second link.
  const Vector2 betweenLines{e.Center().x, (firstLineBottom + e.topLeft.y) / 2};
  EXPECT_FALSE(label_->GetLinkAt(betweenLines));
  // Three more misses: to the right of the last glyph, far below the second line, and at a NaN
  // coordinate, for which no comparison with a glyph's bounds can hold.
  EXPECT_FALSE(label_->GetLinkAt({drawn.masks[5].topLeft.x + 40, drawn.masks[5].Center().y}));
  EXPECT_FALSE(label_->GetLinkAt({e.Center().x, e.topLeft.y - 80}));
  EXPECT_FALSE(label_->GetLinkAt({std::numeric_limits<float>::quiet_NaN(), 300}));
}

TEST_F(RichTextLabelTest, PreferredSizesAreInCanvasUnitsAndFollowTheText) {
  engine::ILayoutElement& element = *label_;
  label_->Text("Hello world");
  const float width = element.PreferredWidth();
  // The scale factor is still 1 here, so canvas units equal the layout's pixels and the two can be
  // compared directly.
  EXPECT_NEAR(width, label_->GetLayout().Size().x, 1e-3f);
  EXPECT_EQ(element.MinWidth(), 0);
  EXPECT_EQ(element.FlexibleWidth(), -1);

  // Wrapped at half its width, the text takes two lines.
  const float oneLine = element.PreferredHeight();
  EXPECT_NEAR(oneLine, label_->GetLayout().Size().y, 1e-3f);
  rect_->SizeDelta({width / 2, 200});
  const auto& lines = label_->GetLayout().Lines();
  ASSERT_EQ(lines.size(), 2u);
  // The second line adds exactly one baseline step to the height. Layout baselines grow downwards,
  // so the difference is positive.
  EXPECT_NEAR(element.PreferredHeight(), oneLine + lines[1].baseline - lines[0].baseline, 1e-3f);

  label_->Text("Hello world, again");
  EXPECT_GT(element.PreferredWidth(), width);
  label_->Text("Hello world");
  label_->AutoSize(true);
  label_->FontSizeMax(40);
  // With auto-sizing on, the preferred width is taken at the maximum size. That is 40, twice the
  // fixture's 20, so the width doubles even though the rect is only half as wide as the text.
  EXPECT_NEAR(element.PreferredWidth(), 2 * width, 1e-2f);

  // Pixels double with the scale factor; canvas units stay.
  label_->AutoSize(false);
  // The rect must be wide again, or the text would still wrap and the height would not be that of
  // one line.
  rect_->SizeDelta({400, 200});
  canvas_->GetSceneObject().GetComponent<engine::Canvas>()->ScaleFactor(2);
  engine::Canvas::ForceUpdateCanvases();
  EXPECT_NEAR(element.PreferredWidth(), width, 1e-3f);
  EXPECT_NEAR(element.PreferredHeight(), oneLine, 1e-3f);
  EXPECT_NEAR(label_->GetLayout().Size().x, 2 * width, 1e-2f);
}

TEST_F(RichTextLabelTest, AbsurdInputsAreLoggedOnceAndDrawNothingBeyondReason) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The name is also given to the scene object, because the expected warning quotes it; warning is
  // the text that follows the name.
  struct Case {
    const char* name;
    std::function<void(RichTextLabel&, engine::RectTransform&)> change;
    const char* warning;
  };
  const Case cases[] = {
      {"NaN font size", [&](RichTextLabel& l, engine::RectTransform&) { l.FontSize(nan); }, "font size nan"},
      {"font size 0", [](RichTextLabel& l, engine::RectTransform&) { l.FontSize(0); }, "font size 0"},
      {"10^7 wide rect",
       [](RichTextLabel&, engine::RectTransform& r) {
         r.SizeDelta({1e7f, 200});
       },
       "width 10000000"},
      {"NaN position",
       [&](RichTextLabel&, engine::RectTransform& r) {
         r.AnchoredPosition({nan, nan});
       },
       "width nan"},
      {"infinite line spacing",
       [](RichTextLabel& l, engine::RectTransform&) { l.LineSpacing(std::numeric_limits<float>::infinity()); },
       "line spacing inf"},
      {"limits the wrong way round",
       [](RichTextLabel& l, engine::RectTransform&) { l.AutoSize(true), l.FontSizeMin(50), l.FontSizeMax(10); },
       "maximum font size 10 is below the minimum 50"},
  };
  for (const Case& c : cases) {
    // A new label for each case keeps one bad value from affecting the next.
    auto& rect = Rect(c.name, canvas_, {0, 0}, {0, 0}, {0, 1}, {100, 400}, {400, 200});
    auto& label = rect.GetSceneObject().AddComponent<RichTextLabel>();
    label.Text("Some <b>text</b> that wraps\nover <link=x>lines</link>");
    // The watcher exists before the change is made, so warnings raised by a setter count as well
    // as those raised while drawing.
    testing_support::LogWatcher log;
    c.change(label, rect);
    ui_test::RecordingDrawContext first, second;
    label.Draw(first);
    label.Draw(second);
    EXPECT_TRUE(first.AllFinite()) << c.name;
    EXPECT_TRUE(log.HasWarning(fmt::format("Label \"{}\": {}", c.name, c.warning))) << c.name;
    const int warnings = log.Count(engine::LogLevel::Warning);
    // One bad input may cause more than one warning, so the count is not fixed. What matters is
    // that it does not grow when the unchanged label is measured, probed and drawn again below.
    EXPECT_GE(warnings, 1) << c.name;
    (void)label.PreferredWidth(), (void)label.PreferredHeight(), (void)label.GetLinkAt({150, 390});
    label.Draw(second);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), warnings) << c.name << ": logged again without a change";
  }
}

TEST_F(RichTextLabelTest, CaretRectsAndIndicesAreInScreenPixels) {
  label_->Text("abc\ndef");
  const engine::Rect first = label_->GetCaretRect(0);
  EXPECT_FLOAT_EQ(first.x, 100);
  EXPECT_NEAR(first.YMax(), 400, 1e-3f);
  EXPECT_GT(first.height, 15);
  // Indices count the newline: "abc" takes 0 to 2, the newline 3 and "d" 4, so 5 is the caret
  // between "d" and "e" on the second line.
  const engine::Rect fifth = label_->GetCaretRect(5);
  // A rect's y is its bottom edge, so this places the second caret wholly below the first.
  EXPECT_LT(fifth.YMax(), first.y + 0.01f);
  EXPECT_EQ(label_->GetCaretIndexAt({fifth.x + 0.5f, fifth.Center().y}), 5);
  EXPECT_EQ(label_->GetParsedText().Utf16Length(), 7);
}

TEST_F(RichTextLabelTest, ACopyShowsTheSameTextTheSameWay) {
  label_->Text("<b>Copied</b> text");
  label_->FontStyle(engine::FontStyles::Italic);
  label_->HorizontalAlignment(engine::HorizontalAlignment::Right);
  label_->Overflow(engine::TextOverflow::Ellipsis);
  label_->WordWrapping(false);
  label_->Font("DejaVu Sans Mono");
  // The copy has the same position and size as the original, so glyph positions can be compared
  // without an offset.
  auto& rect = Rect("copy", canvas_, {0, 0}, {0, 0}, {0, 1}, {100, 400}, {400, 200});
  auto& copy = rect.GetSceneObject().AddComponent<RichTextLabel>();
  copy.CopyEditorFields(*label_);
  EXPECT_EQ(copy.Text(), label_->Text());
  EXPECT_EQ(copy.Font(), "DejaVu Sans Mono");
  EXPECT_EQ(copy.Overflow(), engine::TextOverflow::Ellipsis);
  const auto a = Draw();
  ui_test::RecordingDrawContext b;
  copy.Draw(b);
  ASSERT_EQ(a.masks.size(), b.masks.size());
  for (std::size_t i = 0; i < a.masks.size(); ++i) {
    EXPECT_EQ(a.masks[i].topLeft, b.masks[i].topLeft);
    EXPECT_EQ(a.masks[i].pixels, b.masks[i].pixels);
  }
}

TEST_F(RichTextLabelTest, TheTextLabelInterfaceSetsWhatIsShown) {
  engine::ITextLabel& text = *label_;
  text.Text("one");
  EXPECT_EQ(Draw().masks.size(), 3u);
  text.Text("four");
  EXPECT_EQ(text.Text(), "four");
  EXPECT_EQ(Draw().masks.size(), 4u);
  // With rich text off the tag is ordinary text, so its three characters are drawn.
  label_->RichText(false);
  text.Text("<b>");
  EXPECT_EQ(Draw().masks.size(), 3u);
}

}  // namespace
