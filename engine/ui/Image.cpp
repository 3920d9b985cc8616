#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/graphics/Sprite.h"
#include "engine/render/DrawContext.h"
#include "engine/render/ScreenMapping.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

constexpr double kPi = std::numbers::pi;

// The texture to sample, or null for a plain quad of the image colour (no sprite) or nothing
// (a destroyed sprite; `skip` tells which).
const Texture* TextureOf(const std::shared_ptr<engine::Sprite>& sprite, bool& skip) {
  skip = false;
  if (!sprite) return nullptr;
  if (sprite->IsDestroyed()) {
    skip = true;
    return nullptr;
  }
  return sprite->Texture().get();
}

void Quad(DrawContext& context, const std::array<Vector2, 4>& corners, const Texture* texture, Rect uv, Color color) {
  if (texture) {
    context.DrawTexturedQuad(corners, *texture, uv, color);
  } else {
    context.FillQuad(corners, color);
  }
}

Rect SubRect(Rect r, float x0, float y0, float x1, float y1) {
  return {r.x + r.width * x0, r.y + r.height * y0, r.width * (x1 - x0), r.height * (y1 - y0)};
}

// Where a ray from `c` at angle `a` leaves the unit square.
Vector2 SquareExit(Vector2 c, double a) {
  double dx = std::cos(a), dy = std::sin(a), t = std::numeric_limits<double>::infinity();
  if (dx > 1e-12) t = std::min(t, (1 - c.x) / dx);
  if (dx < -1e-12) t = std::min(t, -c.x / dx);
  if (dy > 1e-12) t = std::min(t, (1 - c.y) / dy);
  if (dy < -1e-12) t = std::min(t, -c.y / dy);
  return {static_cast<float>(c.x + dx * t), static_cast<float>(c.y + dy * t)};
}

double Wrap(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

// The part of the unit square a radial fill shows: a fan around `centre` from angle `start` over
// `sweep` radians (clockwise when asked), as one star-shaped outline.
std::vector<Vector2> RadialOutline(Vector2 centre, double start, double sweep, bool clockwise) {
  std::vector<Vector2> outline{centre, SquareExit(centre, start)};
  std::vector<std::pair<double, Vector2>> corners;
  for (Vector2 k : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
    if (k == centre) continue;
    double angle = std::atan2(k.y - centre.y, k.x - centre.x);
    double along = clockwise ? Wrap(start - angle) : Wrap(angle - start);
    if (along > 1e-9 && along < sweep - 1e-9) corners.emplace_back(along, k);
  }
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& c : corners) outline.push_back(c.second);
  outline.push_back(SquareExit(centre, clockwise ? start - sweep : start + sweep));
  return outline;
}

}  // namespace

void Image::Sprite(std::shared_ptr<engine::Sprite> sprite) { SetVisual(imageFields.sprite, std::move(sprite)); }

void Image::Type(ImageType type) { SetVisual(imageFields.type, type); }

void Image::PreserveAspect(bool value) { SetVisual(imageFields.preserveAspect, value); }

void Image::FillCenter(bool value) { SetVisual(imageFields.fillCenter, value); }

void Image::FillMethod(engine::FillMethod method) { SetVisual(imageFields.fillMethod, method); }

void Image::FillOrigin(int origin) { SetVisual(imageFields.fillOrigin, origin); }

void Image::FillAmount(float amount) {
  // Written so that NaN fails both comparisons and lands on 0.
  float clamped = amount >= 1 ? 1 : (amount > 0 ? amount : 0);
  SetVisual(imageFields.fillAmount, clamped);
}

void Image::FillClockwise(bool value) { SetVisual(imageFields.fillClockwise, value); }

void Image::PixelsPerUnitMultiplier(float value) {
  float bounded = value > 0.01f ? value : 0.01f;
  SetVisual(imageFields.pixelsPerUnitMultiplier, bounded);
}

void Image::CopyEditorFields(const Component& source) {
  Graphic::CopyEditorFields(source);
  imageFields = static_cast<const Image&>(source).imageFields;
}

Rect Image::AspectRect(Rect r) const {
  const auto& sprite = imageFields.sprite;
  if (!imageFields.preserveAspect || !sprite || !(r.width > 0 && r.height > 0)) return r;
  Vector2 size = sprite->Size();
  Vector2 pivot = GetRectTransform()->Pivot();
  float spriteRatio = size.x / size.y, rectRatio = r.width / r.height;
  if (spriteRatio > rectRatio) {
    float old = r.height;
    r.height = r.width / spriteRatio;
    r.y += (old - r.height) * pivot.y;
  } else {
    float old = r.width;
    r.width = r.height * spriteRatio;
    r.x += (old - r.width) * pivot.x;
  }
  return r;
}

void Image::Draw(DrawContext& context) const {
  RectTransform* rt = GetRectTransform();
  if (!rt) return;
  Rect rect = rt->GetRect();
  if (!(rect.width > 0 && rect.height > 0)) return;
  bool skip = false;
  const Texture* texture = TextureOf(imageFields.sprite, skip);
  if (skip) return;
  ScreenMapping toScreen(rt->LocalToWorldMatrix());
  switch (imageFields.type) {
    case ImageType::Sliced:
      if (imageFields.sprite && imageFields.sprite->HasBorder()) {
        DrawSliced(context, rt->LocalToWorldMatrix(), rect);
        return;
      }
      break;
    case ImageType::Filled: DrawFilled(context, rt->LocalToWorldMatrix(), AspectRect(rect)); return;
    case ImageType::Simple: rect = AspectRect(rect); break;
  }
  Rect uv = imageFields.sprite ? imageFields.sprite->OuterUV() : Rect{0, 0, 1, 1};
  Quad(context, toScreen.Quad(rect), texture, uv, DrawColor());
}

void Image::DrawSliced(DrawContext& context, const Matrix4x4& localToWorld, Rect r) const {
  const engine::Sprite& sprite = *imageFields.sprite;
  ScreenMapping toScreen(localToWorld);
  // Borders in canvas units; when they do not fit the rect they shrink in proportion, as a
  // rounded button narrower than its two caps still shows both.
  float unit = sprite.PixelsPerUnit() / ReferencePixelsPerUnit * imageFields.pixelsPerUnitMultiplier;
  Vector4 b = sprite.Border();
  float left = b.x / unit, bottom = b.y / unit, right = b.z / unit, top = b.w / unit;
  if (left + right > r.width && left + right > 0) {
    float k = r.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    float k = r.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
  float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
  // On an unrotated image the inner cuts snap to whole screen pixels: the nine parts are drawn one
  // by one, and a cut through the middle of a pixel would show as a faint seam.
  std::array<Vector2, 4> whole = toScreen.Quad(r);
  bool upright = whole[0].x == whole[1].x && whole[0].y == whole[3].y;
  if (upright && r.width > 0 && r.height > 0) {
    float sx = (whole[3].x - whole[0].x) / r.width, sy = (whole[1].y - whole[0].y) / r.height;
    for (int i = 1; i <= 2; ++i) {
      if (sx != 0) xs[i] = r.XMin() + (std::round(whole[0].x + (xs[i] - r.XMin()) * sx) - whole[0].x) / sx;
      if (sy != 0) ys[i] = r.YMin() + (std::round(whole[0].y + (ys[i] - r.YMin()) * sy) - whole[0].y) / sy;
    }
  }
  Rect outer = sprite.OuterUV(), inner = sprite.InnerUV();
  float us[4] = {outer.XMin(), inner.XMin(), inner.XMax(), outer.XMax()};
  float vs[4] = {outer.YMin(), inner.YMin(), inner.YMax(), outer.YMax()};
  const Texture& texture = *sprite.Texture();
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !imageFields.fillCenter) continue;
      Rect part(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
      if (!(part.width > 0 && part.height > 0)) continue;
      Rect uv(us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]);
      context.DrawTexturedQuad(toScreen.Quad(part), texture, uv, DrawColor());
    }
}

void Image::DrawFilled(DrawContext& context, const Matrix4x4& localToWorld, Rect r) const {
  float amount = imageFields.fillAmount;
  if (amount <= 0) return;
  ScreenMapping toScreen(localToWorld);
  bool skip = false;
  const Texture* texture = TextureOf(imageFields.sprite, skip);
  Rect uv = imageFields.sprite ? imageFields.sprite->OuterUV() : Rect{0, 0, 1, 1};
  int origin = imageFields.fillOrigin;
  engine::FillMethod method = imageFields.fillMethod;
  if (method == engine::FillMethod::Horizontal || method == engine::FillMethod::Vertical) {
    // The origin names the side the fill grows from (left or bottom = 0, right or top = 1).
    float from = origin % 2 == 1 ? 1 - amount : 0, to = origin % 2 == 1 ? 1 : amount;
    bool horizontal = method == engine::FillMethod::Horizontal;
    Rect part = horizontal ? SubRect(r, from, 0, to, 1) : SubRect(r, 0, from, 1, to);
    Rect partUv = horizontal ? SubRect(uv, from, 0, to, 1) : SubRect(uv, 0, from, 1, to);
    Quad(context, toScreen.Quad(part), texture, partUv, DrawColor());
    return;
  }
  if (amount >= 1) {
    Quad(context, toScreen.Quad(r), texture, uv, DrawColor());
    return;
  }
  // Each radial method as a centre in the unit square, the angle of its range's counter-clockwise
  // end and the width of its range; a clockwise fill starts from the other end.
  Vector2 centre;
  double low = 0, range = 0;
  int o = ((origin % 4) + 4) % 4;
  if (method == engine::FillMethod::Radial90) {
    static constexpr Vector2 kCentres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    centre = kCentres[o];
    low = (o == 0 ? 0 : o == 1 ? -0.5 : o == 2 ? 1 : 0.5) * kPi;
    range = kPi / 2;
  } else if (method == engine::FillMethod::Radial180) {
    static constexpr Vector2 kCentres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    centre = kCentres[o];
    low = (o == 0 ? 0 : o == 1 ? -0.5 : o == 2 ? 1 : 0.5) * kPi;
    range = kPi;
  } else {
    centre = {0.5f, 0.5f};
    // Bottom, right, top, left.
    double starts[4] = {1.5 * kPi, 0, 0.5 * kPi, kPi};
    low = starts[o];
    range = 2 * kPi;
  }
  bool clockwise = imageFields.fillClockwise;
  double start = method == engine::FillMethod::Radial360 ? low : (clockwise ? low + range : low);
  std::vector<Vector2> outline = RadialOutline(centre, start, range * amount, clockwise);
  for (Vector2& p : outline) p = toScreen({r.x + p.x * r.width, r.y + p.y * r.height});
  if (texture) {
    context.DrawTexturedPolygon(outline, toScreen.Quad(r), *texture, uv, DrawColor());
  } else {
    context.FillPolygon(outline, DrawColor());
  }
}

}  // namespace engine
