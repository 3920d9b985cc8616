#include "engine/ui/RichTextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/font/FontLibrary.h"
#include "engine/font/RichTextParser.h"
#include "engine/render/DrawContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LayoutDirty.h"

namespace engine {

namespace {

// Stores a setting; true when it changed. NaN counts as unchanged only against NaN.
template <class T>
bool Assign(T& field, const T& value) {
  if constexpr (std::is_floating_point_v<T>) {
    if (field == value || (std::isnan(field) && std::isnan(value))) return false;
  } else {
    if (field == value) return false;
  }
  field = value;
  return true;
}

}  // namespace

void RichTextLabel::ContentChanged() {
  contentValid_ = false;
  LayoutChanged();
}

void RichTextLabel::LayoutChanged() {
  layoutValid_ = false;
  loggedWarnings_.clear();
  preferredWidth_.reset();
  preferredHeight_.reset();
  SetVisualDirty();
  // Groups and fitters that size themselves by this label's preferred size lay out again.
  MarkLayoutDirty(*this);
}

void RichTextLabel::Text(const std::string& text) {
  if (Assign(labelFields.text, text)) ContentChanged();
}
void RichTextLabel::Font(const std::string& family) {
  if (Assign(labelFields.font, family)) ContentChanged();
}
void RichTextLabel::FontSize(float size) {
  // Size tags are parsed against the font size, so the content depends on it.
  if (Assign(labelFields.fontSize, size)) ContentChanged();
}
void RichTextLabel::FontStyle(FontStyles style) {
  if (Assign(labelFields.fontStyle, style)) ContentChanged();
}
void RichTextLabel::HorizontalAlignment(engine::HorizontalAlignment alignment) {
  if (Assign(labelFields.horizontal, alignment)) LayoutChanged();
}
void RichTextLabel::VerticalAlignment(engine::VerticalAlignment alignment) {
  if (Assign(labelFields.vertical, alignment)) LayoutChanged();
}
void RichTextLabel::LineSpacing(float spacing) {
  if (Assign(labelFields.lineSpacing, spacing)) LayoutChanged();
}
void RichTextLabel::WordWrapping(bool wrap) {
  if (Assign(labelFields.wordWrapping, wrap)) LayoutChanged();
}
void RichTextLabel::Overflow(TextOverflow overflow) {
  if (Assign(labelFields.overflow, overflow)) LayoutChanged();
}
void RichTextLabel::AutoSize(bool on) {
  if (Assign(labelFields.autoSize, on)) ContentChanged();
}
void RichTextLabel::FontSizeMin(float size) {
  if (Assign(labelFields.fontSizeMin, size)) LayoutChanged();
}
void RichTextLabel::FontSizeMax(float size) {
  if (Assign(labelFields.fontSizeMax, size)) labelFields.autoSize ? ContentChanged() : LayoutChanged();
}
void RichTextLabel::RichText(bool on) {
  if (Assign(labelFields.richText, on)) ContentChanged();
}

void RichTextLabel::CopyEditorFields(const Component& source) {
  Graphic::CopyEditorFields(source);
  labelFields = static_cast<const RichTextLabel&>(source).labelFields;
  ContentChanged();
}

void RichTextLabel::EnsureContent() const {
  if (contentValid_) return;
  RichTextParser::Options options;
  options.richText = labelFields.richText;
  options.fontSize = labelFields.ParseSize();
  options.style = labelFields.fontStyle;
  parsed_ = RichTextParser::Parse(labelFields.text, options);
  shaped_ = ShapedText::Shape(parsed_, FontLibrary::Current(), labelFields.font);
  contentValid_ = true;
}

RichTextLabel::Placement RichTextLabel::CurrentPlacement() const {
  Placement p;
  if (const RectTransform* rt = GetRectTransform()) {
    const auto corners = rt->GetWorldCorners();
    p.left = corners[0].x;
    p.top = corners[1].y;
    p.width = corners[2].x - corners[0].x;
    p.height = corners[1].y - corners[0].y;
  }
  if (const Canvas* canvas = GetCanvas()) p.pixelsPerUnit = canvas->RootCanvas()->ScaleFactor();
  return p;
}

TextLayoutSettings RichTextLabel::Settings(const Placement& placement) const {
  TextLayoutSettings s;
  static_cast<TextFormat&>(s) = labelFields;
  s.pixelsPerUnit = placement.pixelsPerUnit;
  s.width = placement.width;
  s.height = placement.height;
  return s;
}

TextLayout RichTextLabel::Build(const TextLayoutSettings& settings) const {
  std::vector<std::string> warnings;
  TextLayout layout = TextLayout::Build(parsed_, shaped_, settings, &warnings);
  // Layouts are rebuilt for drawing and for the preferred sizes, and again whenever the rect moves:
  // each complaint is logged once until a setting changes, not on every rebuild.
  for (auto& w : warnings) {
    if (std::find(loggedWarnings_.begin(), loggedWarnings_.end(), w) != loggedWarnings_.end()) continue;
    Log::Warning("Label \"{}\": {}", Name(), w);
    if (loggedWarnings_.size() >= 16) loggedWarnings_.clear();
    loggedWarnings_.push_back(std::move(w));
  }
  return layout;
}

const ParsedText& RichTextLabel::GetParsedText() const {
  EnsureContent();
  return parsed_;
}

const TextLayout& RichTextLabel::GetLayout() const {
  EnsureContent();
  const Placement placement = CurrentPlacement();
  if (!layoutValid_ || !(placement == placement_)) {
    layout_ = Build(Settings(placement));
    bitmaps_.clear();
    placement_ = placement;
    layoutValid_ = true;
  }
  return layout_;
}

float RichTextLabel::PreferredWidth() const {
  if (!preferredWidth_) {
    EnsureContent();
    TextLayoutSettings s = Settings({});
    s.wordWrapping = false;
    // At the size the text was parsed with: the maximum under auto-size.
    s.fontSize = labelFields.ParseSize();
    s.autoSize = false;
    s.overflow = TextOverflow::Overflow;
    preferredWidth_ = Build(s).Size().x;
  }
  return *preferredWidth_;
}

float RichTextLabel::PreferredHeight() const {
  const RectTransform* rt = GetRectTransform();
  const float width = rt ? rt->GetRect().width : 0;
  if (!preferredHeight_ || preferredHeightWidth_ != width) {
    EnsureContent();
    Placement p;
    p.width = width;
    TextLayoutSettings s = Settings(p);
    s.fontSize = labelFields.ParseSize();
    s.autoSize = false;
    s.overflow = TextOverflow::Overflow;
    preferredHeight_ = Build(s).Size().y;
    preferredHeightWidth_ = width;
  }
  return *preferredHeight_;
}

std::optional<std::string> RichTextLabel::GetLinkAt(Vector2 screenPoint) const {
  const TextLayout& layout = GetLayout();
  const int link = layout.LinkAt({screenPoint.x - placement_.left, placement_.top - screenPoint.y});
  if (link < 0) return std::nullopt;
  return parsed_.links[static_cast<std::size_t>(link)];
}

engine::Rect RichTextLabel::GetCaretRect(int utf16Index) const {
  const TextLayout::Caret caret = GetLayout().CaretAt(utf16Index);
  return {placement_.left + caret.x, placement_.top - caret.bottom, 0, caret.bottom - caret.top};
}

int RichTextLabel::GetCaretIndexAt(Vector2 screenPoint) const {
  return GetLayout().CaretIndexAt({screenPoint.x - placement_.left, placement_.top - screenPoint.y});
}

void RichTextLabel::Draw(DrawContext& context) const {
  const TextLayout& layout = GetLayout();
  // A tag's colour replaces the label's colour; the tint (a control's state) applies to both.
  const engine::Color base = fields.color, tint = Tint();
  const auto colorOf = [&](int style) {
    const CharacterStyle& cs = parsed_.styles[static_cast<std::size_t>(style)];
    const engine::Color rgb = cs.color.value_or(engine::Color{base.r, base.g, base.b, 1});
    return engine::Color{rgb.r * tint.r, rgb.g * tint.g, rgb.b * tint.b, rgb.a * cs.alpha * base.a * tint.a};
  };
  // A rect at a NaN or infinite position has no place on the screen to draw at.
  const float left = placement_.left, top = placement_.top;
  if (!std::isfinite(left) || !std::isfinite(top)) return;
  // The bitmaps are looked up once per layout and kept while it lasts, so that a redraw of an
  // unchanged label makes only its draw calls.
  const auto& laid = layout.Glyphs();
  if (bitmaps_.size() != laid.size()) {
    GlyphCache& cache = FontLibrary::Current().Glyphs();
    bitmaps_.clear();
    bitmaps_.reserve(laid.size());
    for (const auto& glyph : laid) bitmaps_.push_back(cache.Get(*glyph.face, glyph.index, glyph.pixelSize));
  }
  if (caret_) DrawSelection(context, *caret_);
  // Glyphs sit on whole pixels, so that their hinted edges stay sharp.
  for (std::size_t i = 0; i < laid.size(); ++i) {
    const auto& glyph = laid[i];
    const GlyphBitmap* bitmap = bitmaps_[i].get();
    if (bitmap->width == 0 || bitmap->height == 0) continue;
    const engine::Color color = colorOf(glyph.style);
    if (!(color.a > 0)) continue;
    const float x = std::round(left + glyph.origin.x) + static_cast<float>(bitmap->left);
    const float y = std::round(top - glyph.origin.y) + static_cast<float>(bitmap->top);
    context.DrawMask({x, y}, bitmap->Mask(), color);
  }
  for (const auto& d : layout.Decorations()) {
    const engine::Color color = colorOf(d.style);
    if (!(color.a > 0)) continue;
    const float x0 = left + d.left, x1 = left + d.right;
    const float y0 = top - d.y - d.thickness / 2, y1 = top - d.y + d.thickness / 2;
    context.FillQuad({Vector2{x0, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{x1, y0}}, color);
  }
  if (caret_ && caret_->caretVisible) {
    engine::Rect r = GetCaretRect(caret_->caret);
    // Two pixels wide at the screen's scale, centred on the caret's position.
    float half = std::max(1.0f, placement_.pixelsPerUnit);
    context.FillQuad({Vector2{r.x - half, r.y}, Vector2{r.x - half, r.YMax()}, Vector2{r.x + half, r.YMax()},
                      Vector2{r.x + half, r.y}},
                     caret_->caretColor);
  }
}

void RichTextLabel::DrawSelection(DrawContext& context, const CaretOverlay& overlay) const {
  int from = std::min(overlay.caret, overlay.anchor), to = std::max(overlay.caret, overlay.anchor);
  // One box per character, joined along each line; a character that starts a new line starts a box.
  for (int i = from; i < to; ++i) {
    engine::Rect a = GetCaretRect(i), b = GetCaretRect(i + 1);
    if (a.y != b.y || !(b.x > a.x)) continue;
    context.FillQuad({Vector2{a.x, a.y}, Vector2{a.x, a.YMax()}, Vector2{b.x, a.YMax()}, Vector2{b.x, a.y}},
                     overlay.selectionColor);
  }
}

void RichTextLabel::ShowCaret(const CaretOverlay& overlay) {
  if (caret_ && *caret_ == overlay) return;
  caret_ = overlay;
  SetVisualDirty();
}

void RichTextLabel::HideCaret() {
  if (!caret_) return;
  caret_.reset();
  SetVisualDirty();
}

}  // namespace engine
