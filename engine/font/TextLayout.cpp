/*
 * Turns shaped text into positioned lines, characters, glyphs and decorations inside a box, and
 * answers link and caret queries on the result. Build first brings a copy of the settings into
 * range, then hands it to the builder, whose steps depend on one another: sizing the clusters
 * fills the widths that line breaking reads, and the spans from breaking feed the line metrics.
 * Auto-size repeats those three steps at trial sizes, overwriting the same buffers, so the final
 * pass runs them again at the chosen size before it places anything. The queries read the finished
 * lines and characters and need no fonts.
 */
#include "engine/font/TextLayout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/font/GlyphCache.h"

namespace engine {

namespace {

constexpr float kEpsilon = 0.01f;  // pixels of slack, so that text exactly as wide as its box fits

// Sizes and offsets of one style at one size, in pixels; `shift` raises superscripts and lowers
// subscripts (positive up).
struct StyleMetrics {
  float size = 0, base = 0, shift = 0, ascent = 0, descent = 0, gap = 0;
};

// A line as line breaking found it: clusters [first, end).
struct Span {
  int first = 0, end = 0;
  // Set when a line break or the end of the text closes the line, not wrapping; justification
  // leaves such lines unstretched.
  bool paragraphEnd = false;
};

// Replaces a setting outside [lo, hi] (or NaN) and says so.
float Sane(float value, float lo, float hi, float fallback, const char* what, std::vector<std::string>* warnings) {
  float sane = value;
  // NaN is tested first because it compares false with both limits and would otherwise pass
  // through unchanged.
  if (std::isnan(value)) {
    sane = fallback;
  } else if (value < lo) {
    sane = lo;
  } else if (value > hi) {
    sane = hi;
  }
  // NaN differs even from itself, but the fallback has replaced it in `sane`, so the inequality
  // holds and the warning is written. A null `warnings` makes the replacement silent.
  if (sane != value && warnings) warnings->push_back(fmt::format("{} {} is out of range; using {}", what, value, sane));
  return sane;
}

}  // namespace

// The work of one TextLayout::Build: size the clusters, break lines (repeatedly for auto-size),
// then place lines, characters, glyphs and decorations.
class TextLayoutBuilder {
 public:
  // Keeps references, not copies, so the text, the shaped text and the settings must outlive the
  // builder. Size must run before Break, and Break before PlaceLines or WidestLine.
  TextLayoutBuilder(const ParsedText& text, const ShapedText& shaped, const TextLayoutSettings& settings)
      : text_(text), shaped_(shaped), s_(settings), clusters_(shaped.Clusters()) {}

  // Sizes every style and cluster for font size `fontSize`.
  void Size(float fontSize) {
    const float parsed = s_.ParseSize();
    // Style sizes were fixed at parse time against ParseSize, so one ratio rescales them all. With
    // a parse size of 72, a trial size of 36 and 2 pixels per unit, k is 1 and a style of size 72
    // becomes 72 pixels. A parse size of 0 would divide by zero, so the ratio is then 1.
    const float k = s_.pixelsPerUnit * (parsed > 0 ? fontSize / parsed : 1.0f);
    styles_.resize(text_.styles.size());
    for (std::size_t i = 0; i < styles_.size(); ++i) {
      const CharacterStyle& style = text_.styles[i];
      const FontMetrics& m = shaped_.StyleFace(static_cast<int>(i)).Metrics();
      StyleMetrics& out = styles_[i];
      // Written so that NaN fails the comparison and lands on 0.
      const float base = style.size * k;
      out.base = base > 0 ? std::min(base, GlyphCache::MaxPixelSize) : 0;
      out.size = out.base;
      // The script offsets below multiply the unscaled `base`, while ascent, descent and gap use
      // the reduced `size`.
      out.shift = 0;
      if (style.script == ScriptPosition::Subscript)
        out.size *= m.subscriptScale, out.shift = -m.subscriptOffset * out.base;
      if (style.script == ScriptPosition::Superscript)
        out.size *= m.superscriptScale, out.shift = m.superscriptOffset * out.base;
      // A shift moves both extents together: raising a superscript adds to its ascent and takes
      // the same amount from its descent, so it can make its line taller above the baseline.
      out.ascent = m.ascender * out.size + out.shift;
      out.descent = m.descender * out.size - out.shift;
      out.gap = m.lineGap * out.size;
    }
    advances_.resize(clusters_.size());
    // One entry more than there are clusters, so the width of any range is a single subtraction,
    // including a range that ends at the last cluster.
    prefix_.resize(clusters_.size() + 1);
    prefix_[0] = 0;
    for (std::size_t i = 0; i < clusters_.size(); ++i) {
      advances_[i] = clusters_[i].advance * styles_[static_cast<std::size_t>(clusters_[i].style)].size;
      prefix_[i + 1] = prefix_[i] + advances_[i];
    }
  }

  // Breaks the sized clusters into lines; returns whether a word had to be broken by character.
  bool Break() {
    spans_.clear();
    bool brokeWord = false;
    const bool wrap = s_.wordWrapping;
    const int n = static_cast<int>(clusters_.size());
    // `x` is the width of the current line so far, spaces included; `lastSpace` is the newest
    // place where it may wrap, or -1 when it has none.
    int lineStart = 0, lastSpace = -1;
    float x = 0;
    for (int i = 0; i < n; ++i) {
      const ShapedCluster& c = clusters_[static_cast<std::size_t>(i)];
      if (c.kind == ClusterKind::LineBreak) {
        // The line break belongs to the line it ends, so the next line starts after it.
        spans_.push_back({lineStart, i + 1, true});
        lineStart = i + 1, x = 0, lastSpace = -1;
        continue;
      }
      const float advance = Advance(i);
      if (c.kind == ClusterKind::Space) {
        // A space is added without a width check, which lets it hang past the edge; the next text
        // cluster is what triggers the wrap.
        x += advance, lastSpace = i;
        continue;
      }
      // The first cluster of a line is accepted whatever its width. Without `i > lineStart`, a
      // cluster wider than the box would produce empty lines in front of it.
      if (wrap && i > lineStart && x + advance > s_.width + kEpsilon) {
        if (lastSpace >= lineStart) {
          // The space stays at the end of the old line, and the part of the word already passed
          // moves down. With a width of 100, a word of 40, a space of 10 and a word made of
          // clusters of 20, the third cluster would reach 110; the new line then starts with x =
          // 40 from the two before it.
          spans_.push_back({lineStart, lastSpace + 1, false});
          lineStart = lastSpace + 1;
          x = 0;
          for (int j = lineStart; j < i; ++j) x += Advance(j);
        }
        // The word alone is still longer than the line: it breaks before this character.
        if (i > lineStart && x + advance > s_.width + kEpsilon) {
          spans_.push_back({lineStart, i, false});
          lineStart = i, x = 0, brokeWord = true;
        }
        // An earlier space now lies on a finished line and is no longer a place to wrap.
        lastSpace = -1;
      }
      x += advance;
    }
    // Added even when no clusters remain, so an empty text has one line and a text ending in a
    // line break has an empty last line. CaretAt relies on at least one line existing.
    spans_.push_back({lineStart, n, true});
    return brokeWord;
  }

  // The width of clusters [first, end) without the spaces and line break at their end.
  float Width(int first, int end) const {
    // Spaces at the end are dropped but those at the start count; a range without text has width
    // 0.
    const int last = LastText(first, end);
    return last < first ? 0 : prefix_[static_cast<std::size_t>(last + 1)] - prefix_[static_cast<std::size_t>(first)];
  }
  float WidestLine() const {
    float widest = 0;
    for (const Span& span : spans_) widest = std::max(widest, Width(span.first, span.end));
    return widest;
  }

  // Computes the lines' metrics and baselines from the spans; returns the height of all lines.
  float PlaceLines(std::vector<TextLayout::Line>& lines) const {
    lines.assign(spans_.size(), {});
    float baseline = 0;
    float previousDescent = 0, previousGap = 0;
    for (std::size_t i = 0; i < spans_.size(); ++i) {
      const Span& span = spans_[i];
      TextLayout::Line& line = lines[i];
      // An empty line (after a final line break, or of an empty text) has the size of the style
      // before it.
      const int fallbackStyle = span.first > 0 ? clusters_[static_cast<std::size_t>(span.first - 1)].style : 0;
      line.ascent = 0, line.descent = 0;
      float gap = 0;
      // Spaces and the line break count too, so a large style on either makes its line taller.
      for (int c = span.first; c < span.end; ++c) {
        const StyleMetrics& m = styles_[static_cast<std::size_t>(clusters_[static_cast<std::size_t>(c)].style)];
        line.ascent = std::max(line.ascent, m.ascent), line.descent = std::max(line.descent, m.descent);
        gap = std::max(gap, m.gap);
      }
      if (span.first == span.end) {
        const StyleMetrics& m = styles_[static_cast<std::size_t>(fallbackStyle)];
        line.ascent = m.ascent, line.descent = m.descent, gap = m.gap;
      }
      // Line spacing scales the distance between baselines but not the first line's offset from
      // the top. With ascent 30, descent 10, gap 2 and spacing 1.5, the baselines are 30 and 30 +
      // (10 + 2 + 30) * 1.5 = 93. The gap below the last line is not part of the height.
      baseline = i == 0 ? line.ascent : baseline + (previousDescent + previousGap + line.ascent) * s_.lineSpacing;
      line.baseline = baseline;
      previousDescent = line.descent, previousGap = gap;
    }
    return lines.empty() ? 0 : lines.back().baseline + lines.back().descent;
  }

  // Whether the text fits the box at a font size, for auto-size.
  bool Fits(float fontSize) {
    // Leaves the builder sized and broken for this trial, so callers must not rely on its buffers
    // afterwards.
    Size(fontSize);
    const bool brokeWord = Break();
    std::vector<TextLayout::Line> lines;
    const float height = PlaceLines(lines);
    if (height > s_.height + kEpsilon) return false;
    // Wrapped lines are judged by whether a word was split, unwrapped ones by the widest line.
    return s_.wordWrapping ? !brokeWord : WidestLine() <= s_.width + kEpsilon;
  }

  float AutoSize() {
    // Needs minimum <= maximum, which Build ensures. The search keeps `hi` as a size that failed
    // and moves `lo` up to sizes that fit. From 18 to 72 the interval of 54 falls below 0.01 after
    // 13 halvings.
    float lo = s_.fontSizeMin, hi = s_.fontSizeMax;
    if (Fits(hi)) return hi;
    // Fitting grows with a smaller size; a few halvings find the size to well under a pixel.
    for (int step = 0; step < 14 && hi - lo > 0.01f; ++step) {
      const float mid = (lo + hi) / 2;
      (Fits(mid) ? lo : hi) = mid;
    }
    // The minimum itself is not tested, so it is returned unchanged when no trial fits.
    return lo;
  }

  TextLayout Finish(float fontSize);

 private:
  float Advance(int i) const { return advances_[static_cast<std::size_t>(i)]; }
  // The last cluster in [first, end) that is neither a space nor a line break, or first - 1.
  int LastText(int first, int end) const {
    int last = end - 1;
    while (last >= first && clusters_[static_cast<std::size_t>(last)].kind != ClusterKind::Text) --last;
    return last;
  }
  void Decorate(TextLayout& out, int style, float left, float right, float baseline) const;

  const ParsedText& text_;
  const ShapedText& shaped_;
  const TextLayoutSettings& s_;
  const std::vector<ShapedCluster>& clusters_;
  std::vector<StyleMetrics> styles_;
  std::vector<float> advances_;
  std::vector<float> prefix_;  // prefix_[i]: the advances of clusters [0, i)
  std::vector<Span> spans_;
};

void TextLayoutBuilder::Decorate(TextLayout& out, int style, float left, float right, float baseline) const {
  const CharacterStyle& cs = text_.styles[static_cast<std::size_t>(style)];
  if (!cs.underline && !cs.strikethrough) return;
  const FontMetrics& fm = shaped_.StyleFace(style).Metrics();
  const StyleMetrics& m = styles_[static_cast<std::size_t>(style)];
  for (int strike = 0; strike < 2; ++strike) {
    if (strike ? !cs.strikethrough : !cs.underline) continue;
    // y points down: subtracting the shift moves the line along with a superscript or subscript,
    // the strikeout position goes up from there and the underline position goes down.
    const float y = baseline - m.shift + (strike ? -fm.strikeoutPosition : fm.underlinePosition) * m.size;
    // Thin decorations stay at least a pixel thick, so that small text still shows them.
    const float thickness = std::max(1.0f, (strike ? fm.strikeoutThickness : fm.underlineThickness) * m.size);
    auto& decorations = out.decorations_;
    // Finish decorates cluster by cluster, so a piece that touches the newest entry and matches
    // its style, kind and height extends it. Underlines from 0 to 10 and from 10 to 18 become one
    // from 0 to 18, without a seam between letters.
    if (!decorations.empty()) {
      auto& last = decorations.back();
      if (last.style == style && last.strikethrough == (strike == 1) && last.y == y &&
          std::fabs(last.right - left) < kEpsilon) {
        last.right = right;
        continue;
      }
    }
    decorations.push_back({left, right, y, thickness, style, strike == 1});
  }
}

TextLayout TextLayoutBuilder::Finish(float fontSize) {
  TextLayout out;
  out.fontSize_ = fontSize;
  // Repeated even after auto-size, whose last trial may have been a size that did not fit.
  Size(fontSize);
  Break();
  float height = PlaceLines(out.lines_);
  const bool clip = s_.overflow != TextOverflow::Overflow;

  // Vertical overflow: the first line always shows, then every line whose bottom is in the box.
  std::size_t shown = out.lines_.size();
  if (clip)
    for (std::size_t i = 1; i < out.lines_.size(); ++i)
      if (out.lines_[i].baseline + out.lines_[i].descent > s_.height + kEpsilon) {
        shown = i;
        break;
      }
  for (std::size_t i = shown; i < out.lines_.size(); ++i) out.lines_[i].visible = false;
  out.truncated_ = shown < out.lines_.size();
  // Alignment uses the height of the shown lines, so hidden ones do not push the rest up.
  if (shown > 0) height = out.lines_[shown - 1].baseline + out.lines_[shown - 1].descent;

  // In a box 100 high, text 60 high starts at 20 for Middle and 40 for Bottom. Text taller than
  // the box gives a negative offset and spills over the top.
  const float offsetY = s_.vertical == VerticalAlignment::Top      ? 0
                        : s_.vertical == VerticalAlignment::Middle ? (s_.height - height) / 2
                                                                   : s_.height - height;
  out.characters_.assign(text_.characters.size(), {});
  int utf16 = 0;
  for (std::size_t i = 0; i < text_.characters.size(); ++i) {
    auto& c = out.characters_[i];
    // The running sum keeps the indices ascending, which CaretAt's binary search needs. Characters
    // taking 1, 2 and 1 units get indices 0, 1 and 3, and the length is 4.
    c.utf16Index = utf16;
    c.utf16Units = text_.characters[i].code >= 0x10000 ? 2 : 1;
    c.lineBreak = text_.characters[i].code == '\n';
    c.link = text_.styles[static_cast<std::size_t>(text_.characters[i].style)].link;
    utf16 += c.utf16Units;
  }
  out.utf16Length_ = utf16;

  out.glyphs_.reserve(shaped_.Glyphs().size() + 3);
  float widest = 0;
  for (std::size_t li = 0; li < spans_.size(); ++li) {
    const Span& span = spans_[li];
    TextLayout::Line& line = out.lines_[li];
    line.baseline += offsetY;
    // An empty line has no cluster of its own, so it starts just after the previous cluster, or at
    // 0 in an empty text.
    line.firstChar = span.first < span.end ? clusters_[static_cast<std::size_t>(span.first)].firstChar
                     : span.first > 0      ? clusters_[static_cast<std::size_t>(span.first - 1)].firstChar +
                                            clusters_[static_cast<std::size_t>(span.first - 1)].charCount
                                      : 0;
    line.endChar = span.first < span.end ? clusters_[static_cast<std::size_t>(span.end - 1)].firstChar +
                                               clusters_[static_cast<std::size_t>(span.end - 1)].charCount
                                         : line.firstChar;
    line.utf16Start = line.firstChar < static_cast<int>(out.characters_.size())
                          ? out.characters_[static_cast<std::size_t>(line.firstChar)].utf16Index
                          : out.utf16Length_;

    // Horizontal overflow of an unwrapped line, and the end of the last shown line of a cut text,
    // make room for the ellipsis.
    int shownEnd = span.end;
    const bool lastShown = li + 1 == shown && out.truncated_;
    bool ellipsis = false;
    // Measured without trailing spaces, so hanging spaces alone do not cause a cut.
    const float fullWidth = Width(span.first, span.end);
    if (clip && line.visible && fullWidth > s_.width + kEpsilon) {
      while (shownEnd > span.first && Width(span.first, shownEnd) > s_.width + kEpsilon) --shownEnd;
      ellipsis = s_.overflow == TextOverflow::Ellipsis;
    }
    ellipsis = ellipsis || (lastShown && s_.overflow == TextOverflow::Ellipsis);
    std::vector<ShapedGlyph> dots;
    int dotStyle = 0;
    float dotWidth = 0;
    if (ellipsis) {
      // The dots take the style of the last cluster kept so far, and so its face, size and shift.
      // The clamp to the span's start covers a line cut down to nothing.
      const int before = std::max(span.first, std::min(shownEnd, span.end) - 1);
      dotStyle = span.first < span.end ? clusters_[static_cast<std::size_t>(before)].style : 0;
      FontFace& face = shaped_.StyleFace(dotStyle);
      // A face without the ellipsis character gets three full stops instead.
      face.Shape(face.HasGlyph(U'\u2026') ? std::u32string_view(U"\u2026") : std::u32string_view(U"..."), dots);
      // Shaped advances are in ems and need the style's pixel size. The loop after this drops
      // further clusters until text and dots fit together: in a width of 100, ten clusters of 10
      // with dots of 15 shrink to eight, for 95.
      for (const auto& g : dots) dotWidth += g.advance * styles_[static_cast<std::size_t>(dotStyle)].size;
      while (shownEnd > span.first && Width(span.first, shownEnd) + dotWidth > s_.width + kEpsilon) --shownEnd;
      out.truncated_ = true;
    }
    // Hiding nothing but spaces or a line break does not count as truncation.
    if (shownEnd < span.end && LastText(shownEnd, span.end) >= shownEnd) out.truncated_ = true;
    const int lastText = LastText(span.first, shownEnd);
    line.width = Width(span.first, shownEnd) + dotWidth;

    float perSpace = 0;
    // Stretching needs spare room and a line that was wrapped; a paragraph's last line and a line
    // with dots keep their natural spacing.
    if (s_.horizontal == HorizontalAlignment::Justified && !span.paragraphEnd && !ellipsis && line.width < s_.width) {
      int spaces = 0;
      // Stops before the last text cluster, because widening hanging spaces would not move the
      // text to the right edge. A line of 88 in a box of 100 with three such spaces adds 4 to
      // each.
      for (int c = span.first; c < lastText; ++c)
        spaces += clusters_[static_cast<std::size_t>(c)].kind == ClusterKind::Space;
      if (spaces > 0) perSpace = (s_.width - line.width) / static_cast<float>(spaces), line.width = s_.width;
    }
    // A line wider than the box gets a negative start when centred or right-aligned, so it
    // overflows on both sides or on the left.
    line.left = s_.horizontal == HorizontalAlignment::Center  ? (s_.width - line.width) / 2
                : s_.horizontal == HorizontalAlignment::Right ? s_.width - line.width
                                                              : 0;
    if (line.visible) widest = std::max(widest, line.width);

    float pen = line.left;
    // Covers hidden clusters as well, so that their characters have a line and caret positions
    // too.
    for (int ci = span.first; ci < span.end; ++ci) {
      const ShapedCluster& cluster = clusters_[static_cast<std::size_t>(ci)];
      const StyleMetrics& m = styles_[static_cast<std::size_t>(cluster.style)];
      float advance = Advance(ci);
      if (cluster.kind == ClusterKind::Space && ci < lastText) advance += perSpace;
      const bool visible = line.visible && ci < shownEnd;
      for (int k = 0; k < cluster.charCount; ++k) {
        const std::size_t index = static_cast<std::size_t>(cluster.firstChar + k);
        auto& c = out.characters_[index];
        const StyleMetrics& cm = styles_[static_cast<std::size_t>(text_.characters[index].style)];
        c.line = static_cast<int>(li);
        // A cluster's width is shared equally among its characters, which puts carets inside a
        // ligature: three characters on an advance of 30 get edges at 0, 10, 20 and 30.
        c.left = pen + advance * static_cast<float>(k) / static_cast<float>(cluster.charCount);
        c.right = pen + advance * static_cast<float>(k + 1) / static_cast<float>(cluster.charCount);
        // The height comes from the character's own style, which within a ligature can differ from
        // the cluster's.
        c.top = line.baseline - cm.ascent, c.bottom = line.baseline + cm.descent;
        c.visible = visible;
      }
      if (visible) {
        // Glyphs move a pen of their own, since justification can make the cluster's advance wider
        // than its glyphs.
        float glyphPen = pen;
        for (int g = 0; g < cluster.glyphCount; ++g) {
          const ShapedGlyph& sg = shaped_.Glyphs()[static_cast<std::size_t>(cluster.firstGlyph + g)];
          out.glyphs_.push_back({&shaped_.StyleFace(cluster.style),
                                 sg.index,
                                 m.size,
                                 {glyphPen + sg.xOffset * m.size, line.baseline - m.shift - sg.yOffset * m.size},
                                 cluster.style});
          glyphPen += sg.advance * m.size;
        }
        // Spaces between words are decorated at their stretched width, which keeps an underline
        // continuous; trailing ones are left out.
        if (ci <= lastText) Decorate(out, cluster.style, pen, pen + advance, line.baseline);
      }
      pen += advance;
    }
    if (ellipsis && line.visible) {
      const StyleMetrics& m = styles_[static_cast<std::size_t>(dotStyle)];
      // Lines with dots are not justified, so the plain width gives the end of the text. The dots
      // add glyphs but no characters, so carets and link hits ignore them.
      float dotPen = line.left + Width(span.first, shownEnd);
      for (const auto& g : dots) {
        out.glyphs_.push_back({&shaped_.StyleFace(dotStyle),
                               g.index,
                               m.size,
                               {dotPen + g.xOffset * m.size, line.baseline - m.shift - g.yOffset * m.size},
                               dotStyle});
        dotPen += g.advance * m.size;
      }
    }
  }
  // An empty text still has a line, with metrics for its caret, but reports no size.
  out.size_ = text_.characters.empty() ? Vector2{0, 0} : Vector2{widest, height};
  return out;
}

TextLayout TextLayout::Build(const ParsedText& text, const ShapedText& shaped, const TextLayoutSettings& settings,
                             std::vector<std::string>* warnings) {
  TextLayoutSettings s = settings;
  const float maxSize = GlyphCache::MaxPixelSize;
  // Must come first, because the font size limits below divide by it; its own lower limit keeps
  // that division finite.
  s.pixelsPerUnit = Sane(s.pixelsPerUnit, 1e-3f, 1e3f, 1, "scale factor", warnings);
  s.fontSize = Sane(s.fontSize, 0, maxSize / s.pixelsPerUnit, 0, "font size", warnings);
  // Checking the original setting as well avoids a second warning when a negative or NaN size was
  // just replaced by 0.
  if (s.fontSize == 0 && settings.fontSize == 0 && !s.autoSize && warnings)
    warnings->push_back("font size 0 shows no text");
  s.width = Sane(s.width, 0, MaxExtent, 0, "width", warnings);
  s.height = Sane(s.height, 0, MaxExtent, 0, "height", warnings);
  s.lineSpacing = Sane(s.lineSpacing, 0, MaxLineSpacing, 1, "line spacing", warnings);
  if (s.autoSize) {
    // The minimum is settled before the maximum because it is the maximum's fallback.
    s.fontSizeMin = Sane(s.fontSizeMin, 0, maxSize / s.pixelsPerUnit, 0, "minimum font size", warnings);
    s.fontSizeMax = Sane(s.fontSizeMax, 0, maxSize / s.pixelsPerUnit, s.fontSizeMin, "maximum font size", warnings);
    if (s.fontSizeMax < s.fontSizeMin) {
      if (warnings)
        warnings->push_back(fmt::format("maximum font size {} is below the minimum {}; using {}", s.fontSizeMax,
                                        s.fontSizeMin, s.fontSizeMin));
      s.fontSizeMax = s.fontSizeMin;
    }
  }
  TextLayoutBuilder builder(text, shaped, s);
  return builder.Finish(s.autoSize ? builder.AutoSize() : s.fontSize);
}

int TextLayout::LinkAt(Vector2 point) const {
  // Edges are inclusive and the first match wins, so a point on the edge shared by two linked
  // characters belongs to the earlier one.
  for (const auto& c : characters_)
    if (c.link >= 0 && c.visible && point.x >= c.left && point.x <= c.right && point.y >= c.top && point.y <= c.bottom)
      return c.link;
  return -1;
}

TextLayout::Caret TextLayout::CaretAt(int utf16Index) const {
  const auto caretOn = [&](int line, float x) {
    const Line& l = lines_[static_cast<std::size_t>(line)];
    return Caret{x, l.baseline - l.ascent, l.baseline + l.descent, line};
  };
  if (characters_.empty()) return caretOn(0, lines_.front().left);
  if (utf16Index >= utf16Length_) {
    const Character& last = characters_.back();
    // After a final line break the caret belongs at the start of the empty line below, not beside
    // the break.
    if (last.lineBreak && last.line + 1 < static_cast<int>(lines_.size()))
      return caretOn(last.line + 1, lines_[static_cast<std::size_t>(last.line + 1)].left);
    return caretOn(last.line, last.right);
  }
  // The first character that ends past the index holds it (an index inside a pair snaps back).
  const auto it = std::upper_bound(characters_.begin(), characters_.end(), std::max(utf16Index, 0),
                                   [](int index, const Character& c) { return index < c.utf16Index + c.utf16Units; });
  // With units of 1, 2 and 1 the characters end at 1, 3 and 4, so index 2 finds the second and
  // gives its left edge. At a wrap, the index of the next line's first character puts the caret on
  // that next line.
  return caretOn(it->line, it->left);
}

int TextLayout::CaretIndexAt(Vector2 point) const {
  int best = -1;
  float bestDistance = 0;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& l = lines_[i];
    if (!l.visible) continue;
    const float top = l.baseline - l.ascent, bottom = l.baseline + l.descent;
    const float distance = point.y < top ? top - point.y : (point.y > bottom ? point.y - bottom : 0);
    // The distance is 0 inside a line, and the strict comparison gives a tie to the upper line.
    if (best < 0 || distance < bestDistance) best = static_cast<int>(i), bestDistance = distance;
  }
  if (best < 0) return 0;
  const Line& line = lines_[static_cast<std::size_t>(best)];
  int index = line.utf16Start;
  float nearest = std::fabs(point.x - line.left);
  for (int i = line.firstChar; i < line.endChar; ++i) {
    const Character& c = characters_[static_cast<std::size_t>(i)];
    // Stops before the line break, so a point far to the right yields the index in front of it,
    // not the start of the next line.
    if (c.lineBreak) break;
    // Both edges are tried because the right edge of the last character is no other character's
    // left edge. With characters from 0 to 10 and 10 to 20, x = 14 is nearest to 10 and gives the
    // index between them.
    if (const float d = std::fabs(point.x - c.left); d < nearest) nearest = d, index = c.utf16Index;
    if (const float d = std::fabs(point.x - c.right); d < nearest) nearest = d, index = c.utf16Index + c.utf16Units;
  }
  return index;
}

}  // namespace engine
