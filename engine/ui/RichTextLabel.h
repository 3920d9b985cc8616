#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/font/FontStyles.h"
#include "engine/font/ParsedText.h"
#include "engine/font/ShapedText.h"
#include "engine/font/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/ITextLabel.h"
#include "engine/ui/Rect.h"

namespace engine {

// A UI label that shows rich text (engine/font/RichTextParser.h) in its rect: font, size, style,
// alignment, wrapping, overflow and auto-size, with link hit tests and caret positions for input
// fields. It lays out in screen pixels at its canvas's scale factor, so glyphs are rasterized at
// font size x scale factor, and tells layout groups its preferred size in canvas units.
//
// Parsing and shaping are redone only when the text or the font changes, and the layout only
// when it or the rect changes, so an unchanged label costs nothing per frame. Settings that make
// no sense (NaN sizes, a rect millions of pixels wide) are kept as set; layout replaces them by sane
// values and says so once per change in the log.
class RichTextLabel : public Graphic, public ITextLabel, public ILayoutElement {
 public:
  const std::string& Text() const override { return labelFields.text; }
  void Text(const std::string& text) override;
  // The font family; a name the font library does not find falls back to DejaVu Sans.
  const std::string& Font() const { return labelFields.font; }
  void Font(const std::string& family);
  // The size of text outside size tags, in canvas units.
  float FontSize() const { return labelFields.fontSize; }
  void FontSize(float size);
  FontStyles FontStyle() const { return labelFields.fontStyle; }
  void FontStyle(FontStyles style);
  engine::HorizontalAlignment HorizontalAlignment() const { return labelFields.horizontal; }
  void HorizontalAlignment(engine::HorizontalAlignment alignment);
  engine::VerticalAlignment VerticalAlignment() const { return labelFields.vertical; }
  void VerticalAlignment(engine::VerticalAlignment alignment);
  // The distance between baselines as a multiple of the font's line height.
  float LineSpacing() const { return labelFields.lineSpacing; }
  void LineSpacing(float spacing);
  bool WordWrapping() const { return labelFields.wordWrapping; }
  void WordWrapping(bool wrap);
  TextOverflow Overflow() const { return labelFields.overflow; }
  void Overflow(TextOverflow overflow);
  // On: the font size is the largest between the limits at which the text fits the rect.
  bool AutoSize() const { return labelFields.autoSize; }
  void AutoSize(bool on);
  float FontSizeMin() const { return labelFields.fontSizeMin; }
  void FontSizeMin(float size);
  float FontSizeMax() const { return labelFields.fontSizeMax; }
  void FontSizeMax(float size);
  // Off: tags and escapes show as written.
  bool RichText() const { return labelFields.richText; }
  void RichText(bool on);

  // The id of the link whose characters lie under a screen point, or none (also between lines and
  // past the text).
  std::optional<std::string> GetLinkAt(Vector2 screenPoint) const;
  // The caret before the character at a UTF-16 index of the shown text, as a screen rect of no
  // width from the bottom to the top of its line.
  engine::Rect GetCaretRect(int utf16Index) const;

  // An editing caret and selection drawn with the text (input fields show theirs this way); the
  // indices are UTF-16 units of the shown text, the selection lies behind the glyphs.
  struct CaretOverlay {
    int caret = 0;
    int anchor = 0;
    bool caretVisible = true;  // off during the dark half of a blink
    engine::Color caretColor{0.2f, 0.2f, 0.2f, 1};
    engine::Color selectionColor{0.66f, 0.81f, 1, 0.75f};
    bool operator==(const CaretOverlay&) const = default;
  };
  void ShowCaret(const CaretOverlay& overlay);
  void HideCaret();
  const std::optional<CaretOverlay>& Caret() const { return caret_; }
  // The UTF-16 index of the caret position nearest to a screen point.
  int GetCaretIndexAt(Vector2 screenPoint) const;
  // The text as shown, without tags, and its layout in the current rect (pixels from the rect's
  // upper-left corner, y down).
  const ParsedText& GetParsedText() const;
  const TextLayout& GetLayout() const;

  // Layout groups: the width of the longest unwrapped line, and the height of the text wrapped at
  // the rect's width, both at the font size (the maximum under auto-size) in canvas units.
  float MinWidth() const override { return 0; }
  float PreferredWidth() const override;
  float MinHeight() const override { return 0; }
  float PreferredHeight() const override;

  // One DrawMask per visible glyph in its colour (a color tag's, else the label's; times the alpha
  // tags, the label's alpha and its tint), then one FillQuad per underline or strikethrough.
  void Draw(DrawContext& context) const override;

  // The editor fields (the graphic's own colour, raycast flag and material are in Graphic::Fields).
  struct Fields : TextFormat {
    std::string text;
    std::string font{"DejaVu Sans"};
    FontStyles fontStyle = FontStyles::Normal;
    bool richText = true;
  };
  void CopyEditorFields(const Component& source) override;

 private:
  void DrawSelection(DrawContext& context, const CaretOverlay& overlay) const;
  std::optional<CaretOverlay> caret_;
  // Where the rect lies on the screen and how many pixels a canvas unit is.
  struct Placement {
    float left = 0, top = 0, width = 0, height = 0, pixelsPerUnit = 1;
    bool operator==(const Placement&) const = default;
  };

  void ContentChanged();
  void LayoutChanged();
  Placement CurrentPlacement() const;
  void EnsureContent() const;
  TextLayoutSettings Settings(const Placement& placement) const;
  // Builds a layout and logs those of its warnings not logged since the last change of a setting.
  TextLayout Build(const TextLayoutSettings& settings) const;

  Fields labelFields;
  mutable bool contentValid_ = false;
  mutable ParsedText parsed_;
  mutable ShapedText shaped_;
  mutable bool layoutValid_ = false;
  mutable Placement placement_;
  mutable TextLayout layout_;
  mutable std::vector<std::shared_ptr<const GlyphBitmap>> bitmaps_;  // of layout_'s glyphs, once drawn
  mutable std::optional<float> preferredWidth_;
  mutable std::optional<float> preferredHeight_;
  mutable float preferredHeightWidth_ = 0;
  mutable std::vector<std::string> loggedWarnings_;  // a few, cleared by every setting change
};

}  // namespace engine
