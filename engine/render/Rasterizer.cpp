/*
 * Fills shapes into a framebuffer with anti-aliased edges. A drawing call builds a Paint, either
 * one premultiplied colour or a mapping from target pixels to texels, and stops if nothing would
 * show. FillShape then converts the points to target pixels and picks FillConvex for small convex
 * outlines or FillOutlines for the rest, while DrawMask and DrawPolyline find coverage their own
 * way. These paths end in CompositeSpan, which blends one horizontal run and does no clipping, so
 * callers must cut runs to the clip first. The clip, the colour multiplier and the scratch buffers
 * are shared by successive calls.
 */
#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/graphics/Texture.h"
#include "engine/render/PixelMath.h"

namespace engine {

namespace {

// Rounds and clamps into [lo, hi]; NaN gives lo, so no float ever converts out of range.
int ClampToInt(double v, int lo, int hi) {
  if (!(v > lo)) return lo;
  if (v >= hi) return hi;
  // Callers pass values already floored or ceiled, so this cast cuts off no fraction.
  return static_cast<int>(v);
}

bool AllFinite(std::span<const Vector2> points) {
  for (Vector2 p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
  return true;
}

// Shoelace sum: positive for (0,0), (1,0), (1,1), (0,1), where it gives 1, and negative for the
// reverse order. FillConvex uses the sign to orient its edges.
double SignedArea(std::span<const Vector2> p) {
  double area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vector2 a = p[i], b = p[(i + 1) % p.size()];
    area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
  }
  return area / 2;
}

bool IsConvex(std::span<const Vector2> p) {
  int sign = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    double cross = static_cast<double>(b.x - a.x) * (c.y - b.y) - static_cast<double>(b.y - a.y) * (c.x - b.x);
    if (cross == 0) continue;
    int s = cross > 0 ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  return true;
}

// Factor 0..256 for a coverage byte, so that full coverage keeps a pixel exactly.
std::uint32_t CoverageFactor(std::uint32_t coverage) { return coverage + (coverage >> 7); }

// Opaque pixels are stored without reading the destination, and a source of 0 leaves it untouched.
[[gnu::always_inline]] inline void PutPixel(std::uint8_t* p, std::uint32_t src) {
  std::uint32_t a = PixelMath::AlphaOf(src);
  if (a == 255) {
    PixelMath::Store(p, src);
  } else if (src != 0) {
    PixelMath::Store(p, PixelMath::Over(src, PixelMath::Load(p)));
  }
}

// A convex polygon's edge as a signed distance (inside positive) d = a x + b y + c.
struct Edge {
  // (a, b) is a unit normal, so d is measured in pixels.
  double a, b, c;
};

}  // namespace

// The clip takes the target's size at this moment, so after resizing the target the clip must be
// set again.
Rasterizer::Rasterizer(Framebuffer& target, Vector2 origin) : target_(target), origin_(origin) { ResetClip(); }

void Rasterizer::ResetClip() {
  clipX0_ = clipY0_ = 0;
  clipX1_ = target_.Width();
  clipY1_ = target_.Height();
}

void Rasterizer::SetClip(Rect r) {
  ResetClip();
  double h = target_.Height();
  clipX0_ = ClampToInt(std::floor(r.XMin() - origin_.x + 0.5), 0, target_.Width());
  clipX1_ = ClampToInt(std::floor(r.XMax() - origin_.x + 0.5), 0, target_.Width());
  // Rows count down from the top, so the rect's upper edge gives the first row: at height 100 and
  // origin 0, y from 10 to 30 becomes rows 70 to 90, end excluded.
  clipY0_ = ClampToInt(std::floor(h - (r.YMax() - origin_.y) + 0.5), 0, target_.Height());
  clipY1_ = ClampToInt(std::floor(h - (r.YMin() - origin_.y) + 0.5), 0, target_.Height());
}

Vector2 Rasterizer::ToTarget(Vector2 screen) const {
  return {screen.x - origin_.x, static_cast<float>(target_.Height()) - (screen.y - origin_.y)};
}

bool Rasterizer::SolidPaint(Color color, Paint& paint) const {
  auto p = PixelMath::Premultiply(color * multiplier_);
  paint.color = PixelMath::Pack(p);
  paint.opaque = p[3] == 255;
  // False when alpha rounds to 0, as 0.001 does, so callers skip the shape altogether.
  return p[3] != 0;
}

// Builds the affine map from target pixels to texels by inverting the quad's two edge vectors.
// Corner 2 is not used for the map, so the quad is treated as a parallelogram.
bool Rasterizer::TexturePaint(const std::array<Vector2, 4>& corners, const Texture& texture, Rect uv, Color tint,
                              Paint& paint) const {
  if (texture.IsDestroyed() || texture.Pixels().empty() || !AllFinite(corners)) return false;
  Color t = tint * multiplier_;
  float a = t.a >= 1 ? 1 : (t.a > 0 ? t.a : 0);
  if (a <= 0) return false;
  auto factor = [](float v) {
    float c = v >= 1 ? 1 : (v > 0 ? v : 0);
    return static_cast<std::uint32_t>(std::lround(c * 256));
  };
  // Factors go up to 256, not 255, so that a full channel survives the later shift by 8 unchanged.
  // White at alpha 0.5 gives 128 in all four.
  paint.tint = {factor(t.r * a), factor(t.g * a), factor(t.b * a), factor(a)};
  paint.plainTint = paint.tint == std::array<std::uint32_t, 4>{256, 256, 256, 256};
  paint.opaque = paint.plainTint && texture.IsOpaque();
  paint.texels = texture.PremultipliedPixels().data();
  int w = texture.Width(), h = texture.Height();
  paint.textureWidth = w;
  // Position = p0 + s * (p3 - p0) + t * (p1 - p0); s runs along u and t along v.
  Vector2 p0 = ToTarget(corners[0]), p1 = ToTarget(corners[1]), p3 = ToTarget(corners[3]);
  double e1x = p3.x - p0.x, e1y = p3.y - p0.y, e2x = p1.x - p0.x, e2y = p1.y - p0.y;
  double det = e1x * e2y - e1y * e2x;
  // The determinant is the parallelogram's signed area; near 0 the map cannot be inverted.
  if (std::fabs(det) < 1e-9) return false;
  // s = ( (X - p0x) e2y - (Y - p0y) e2x) / det, t = (e1x (Y - p0y) - e1y (X - p0x)) / det.
  double sx = e2y / det, sy = -e2x / det, s0 = -(p0.x * sx + p0.y * sy);
  double tx = -e1y / det, ty = e1x / det, t0 = -(p0.x * tx + p0.y * ty);
  // Texel x = (uv.x + s uv.w) W - 0.5; texel row from the top = (1 - uv.y - t uv.h) H - 0.5.
  double uw = static_cast<double>(uv.width) * w, vh = static_cast<double>(uv.height) * h;
  paint.ux = sx * uw;
  paint.uy = sy * uw;
  // The 0.5 moves from texel edges to texel centres: 4 texels over pixels 0 to 4 give ux = 1 and
  // u0 = -0.5, so the centre of pixel 0 at 0.5 reads exactly texel 0.
  paint.u0 = s0 * uw + static_cast<double>(uv.x) * w - 0.5;
  paint.vx = -tx * vh;
  paint.vy = -ty * vh;
  // Texel rows run down from the top while v runs up, hence 1 - uv.y and the negated slopes.
  paint.v0 = -t0 * vh + (1.0 - uv.y) * h - 0.5;
  if (!(std::isfinite(paint.u0) && std::isfinite(paint.v0))) return false;
  // Sampling stays within the texels the uv rectangle covers, so that a sprite never shows the
  // neighbours it has in an atlas.
  double left = std::min(uv.XMin(), uv.XMax()) * static_cast<double>(w);
  double right = std::max(uv.XMin(), uv.XMax()) * static_cast<double>(w);
  double bottom = std::min(uv.YMin(), uv.YMax()) * static_cast<double>(h);
  double top = std::max(uv.YMin(), uv.YMax()) * static_cast<double>(h);
  // The small slack absorbs float error at texel borders: a left edge at 7.99999 counts as texel
  // 8. With edges 8 and 16 the range is 8 to 15.
  paint.minX = ClampToInt(std::floor(left + 1e-4), 0, w - 1);
  // At least one texel stays in range, even for a uv of zero width.
  paint.maxX = std::max(paint.minX, ClampToInt(std::ceil(right - 1e-4) - 1, 0, w - 1));
  paint.minY = ClampToInt(std::floor(h - top + 1e-4), 0, h - 1);
  paint.maxY = std::max(paint.minY, ClampToInt(std::ceil(h - bottom - 1e-4) - 1, 0, h - 1));
  return true;
}

void Rasterizer::FillQuad(const std::array<Vector2, 4>& corners, Color color) {
  Paint paint;
  if (SolidPaint(color, paint)) FillShape(corners, paint);
}

void Rasterizer::DrawTexturedQuad(const std::array<Vector2, 4>& corners, const Texture& texture, Rect uv, Color tint) {
  Paint paint;
  if (TexturePaint(corners, texture, uv, tint, paint)) FillShape(corners, paint);
}

void Rasterizer::FillPolygon(std::span<const Vector2> points, Color color) {
  Paint paint;
  if (SolidPaint(color, paint)) FillShape(points, paint);
}

void Rasterizer::DrawTexturedPolygon(std::span<const Vector2> points, const std::array<Vector2, 4>& corners,
                                     const Texture& texture, Rect uv, Color tint) {
  Paint paint;
  if (TexturePaint(corners, texture, uv, tint, paint)) FillShape(points, paint);
}

void Rasterizer::FillShape(std::span<const Vector2> screenPoints, const Paint& paint) {
  if (screenPoints.size() < 3 || ClipIsEmpty() || !AllFinite(screenPoints)) return;
  // Slot 0 is scratch space shared with DrawPolyline, kept so that its memory is reused.
  if (outlines_.empty()) outlines_.emplace_back();
  std::vector<Vector2>& outline = outlines_[0];
  outline.clear();
  for (Vector2 p : screenPoints) outline.push_back(ToTarget(p));
  // The limit of 8 is the size of the edge array in FillConvex; raise both together.
  if (outline.size() <= 8 && IsConvex(outline)) {
    FillConvex(outline, paint);
  } else {
    FillOutlines(std::span(outlines_.data(), 1), paint);
  }
}

// Treats each edge as a soft half-plane whose coverage runs from 0 to 1 over one pixel. For a row
// it solves where the edges leave any coverage and where they leave full coverage, so that just
// the border pixels need the per-edge product.
void Rasterizer::FillConvex(std::span<const Vector2> points, const Paint& paint) {
  double area = SignedArea(points);
  if (std::fabs(area) < 1e-6) return;
  // Makes the distances positive inside for either point order.
  double sign = area > 0 ? 1 : -1;
  Edge edges[8];
  int n = 0;
  float minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
  for (std::size_t i = 0; i < points.size(); ++i) {
    Vector2 p = points[i], q = points[(i + 1) % points.size()];
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
    double ex = q.x - p.x, ey = q.y - p.y, len = std::hypot(ex, ey);
    // A zero-length edge has no normal and would divide by zero.
    if (len < 1e-9) continue;
    edges[n++] = {-ey * sign / len, ex * sign / len, (ey * p.x - ex * p.y) * sign / len};
  }
  int rowStart = std::max(clipY0_, ClampToInt(std::floor(minY), clipY0_, clipY1_));
  int rowEnd = std::min(clipY1_, ClampToInt(std::ceil(maxY), clipY0_, clipY1_));
  int colMin = std::max(clipX0_, ClampToInt(std::floor(minX), clipX0_, clipX1_));
  int colMax = std::min(clipX1_, ClampToInt(std::ceil(maxX), clipX0_, clipX1_)) - 1;
  if (colMin > colMax) return;
  if (coverage_.size() < static_cast<std::size_t>(target_.Width()))
    coverage_.resize(static_cast<std::size_t>(target_.Width()));
  constexpr double kInf = std::numeric_limits<double>::infinity();
  for (int row = rowStart; row < rowEnd; ++row) {
    double y = row + 0.5;
    double fullLo = -kInf, fullHi = kInf, anyLo = -kInf, anyHi = kInf;
    bool none = false;
    for (int i = 0; i < n; ++i) {
      double e = edges[i].b * y + edges[i].c, a = edges[i].a;
      // A horizontal edge has the same distance along the row: it empties the row, rules out full
      // pixels or does not matter.
      if (std::fabs(a) < 1e-12) {
        if (e <= -0.5) none = true;
        if (e < 0.5) fullLo = kInf;
        continue;
      }
      // The x positions where the edge's distance is 0.5 and -0.5. A left edge at x = 2.3 gives
      // full = 2.8 and any = 1.8, so column 3 is the first full one and column 2, centred at 2.5,
      // gets 0.7.
      double full = (0.5 - e) / a, any = (-0.5 - e) / a;
      if (a > 0) {
        fullLo = std::max(fullLo, full);
        anyLo = std::max(anyLo, any);
      } else {
        fullHi = std::min(fullHi, full);
        anyHi = std::min(anyHi, any);
      }
    }
    if (none) continue;
    // Column c has its centre at c + 0.5.
    int anyL = std::max(colMin, ClampToInt(std::floor(anyLo - 0.5) + 1, colMin, colMax + 1));
    // Rounding here is strict: a pixel centre at a distance of exactly -0.5 has no coverage and is
    // left out.
    int anyR = std::min(colMax, ClampToInt(std::ceil(anyHi - 0.5) - 1, colMin - 1, colMax));
    if (anyL > anyR) continue;
    int fullL = ClampToInt(std::ceil(fullLo - 0.5), anyL, anyR + 1);
    int fullR = ClampToInt(std::floor(fullHi - 0.5), anyL - 1, anyR);
    if (fullL > fullR) {
      // With no full pixels the first partial call takes the whole run and the last one gets an
      // empty range.
      fullL = anyR + 1;
      fullR = anyR;
    }
    auto partial = [&](int from, int to) {  // [from, to)
      if (from >= to) return;
      std::uint8_t* cov = coverage_.data();
      for (int c = from; c < to; ++c) {
        double x = c + 0.5, product = 1;
        for (int i = 0; i < n; ++i) {
          double d = edges[i].a * x + edges[i].b * y + edges[i].c + 0.5;
          // At a corner the factors multiply: two edges at 0.5 each give 0.25.
          product *= d >= 1 ? 1 : (d > 0 ? d : 0);
        }
        cov[c - from] = static_cast<std::uint8_t>(std::lround(product * 255));
      }
      CompositeSpan(row, from, to, cov, paint);
    };
    partial(anyL, fullL);
    if (fullL <= fullR) CompositeSpan(row, fullL, fullR + 1, nullptr, paint);
    partial(std::max(fullR + 1, fullL), anyR + 1);
  }
}

// Accumulates the outlines together as one shape, in a window cut to the clip and to their bounds.
void Rasterizer::FillOutlines(std::span<const std::vector<Vector2>> outlines, const Paint& paint) {
  float minX = std::numeric_limits<float>::infinity(), minY = minX, maxX = -minX, maxY = -minX;
  for (const auto& o : outlines)
    for (Vector2 p : o) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
  int x0 = ClampToInt(std::floor(minX), clipX0_, clipX1_), x1 = ClampToInt(std::ceil(maxX), clipX0_, clipX1_);
  int y0 = ClampToInt(std::floor(minY), clipY0_, clipY1_), y1 = ClampToInt(std::ceil(maxY), clipY0_, clipY1_);
  if (x0 >= x1 || y0 >= y1) return;
  accumulator_.Begin(x1 - x0, y1 - y0);
  std::vector<Vector2> local;
  for (const auto& o : outlines) {
    local.clear();
    for (Vector2 p : o) local.push_back({p.x - static_cast<float>(x0), p.y - static_cast<float>(y0)});
    accumulator_.AddContour(local);
  }
  if (coverage_.size() < static_cast<std::size_t>(x1 - x0)) coverage_.resize(static_cast<std::size_t>(x1 - x0));
  for (int row = 0; row < y1 - y0; ++row) {
    // Each row must be taken, blank ones included, because TakeRow also zeroes the cells that the
    // next shape will add to.
    auto [first, last] = accumulator_.TakeRow(row, coverage_.data());
    if (first < last) CompositeSpan(row + y0, x0 + first, x0 + last, coverage_.data() + first, paint);
  }
}

// Blends pixels x0 to x1, end excluded, of one row. A null coverage means full coverage; otherwise
// coverage[0] belongs to x0. The run must lie inside the target.
void Rasterizer::CompositeSpan(int row, int x0, int x1, const std::uint8_t* coverage, const Paint& paint) {
  std::uint8_t* out = target_.Row(row) + static_cast<std::size_t>(x0) * 4;
  int count = x1 - x0;
  if (!paint.texels) {
    std::uint32_t color = paint.color;
    if (!coverage) {
      if (paint.opaque) {
        for (int i = 0; i < count; ++i) PixelMath::Store(out + std::ptrdiff_t{i} * 4, color);
        return;
      }
      // One colour over a run: the factor that keeps the destination is the same for every pixel.
      std::uint32_t inv = 255 - PixelMath::AlphaOf(color);
      // Rescales 0..255 to 0..256 for Scale: alpha 127 gives inv 128 and keep 129.
      std::uint32_t keep = inv + (inv >> 7);
      for (int i = 0; i < count; ++i)
        PixelMath::Store(out + std::ptrdiff_t{i} * 4,
                         color + PixelMath::Scale(PixelMath::Load(out + std::ptrdiff_t{i} * 4), keep));
      return;
    }
    for (int i = 0; i < count; ++i) {
      std::uint32_t c = coverage[i];
      if (c == 0) continue;
      std::uint32_t src = c == 255 ? color : PixelMath::Scale(color, CoverageFactor(c));
      PutPixel(out + std::ptrdiff_t{i} * 4, src);
    }
    return;
  }
  // Texel positions in 16.16 fixed point, stepped along the row.
  double x = x0 + 0.5, y = row + 0.5;
  auto fixed = [](double v) {
    constexpr double kLimit = 1e12;
    // The limit times 65536 is 6.5536e16, which fits a 64-bit integer, so the conversion stays in
    // range.
    return static_cast<std::int64_t>(std::clamp(v, -kLimit, kLimit) * 65536.0);
  };
  std::int64_t fu = fixed(paint.ux * x + paint.uy * y + paint.u0), fv = fixed(paint.vx * x + paint.vy * y + paint.v0);
  std::int64_t du = fixed(paint.ux), dv = fixed(paint.vx);
  const std::uint8_t* texels = paint.texels;
  auto rowOf = [&](int ty) {
    return texels + static_cast<std::size_t>(ty) * static_cast<std::size_t>(paint.textureWidth) * 4;
  };
  auto at = [](const std::uint8_t* line, int tx) { return PixelMath::Load(line + static_cast<std::size_t>(tx) * 4); };
  // Paints pixels [from, to) of the run from `sample(i)`, the filtered texel of pixel i.
  auto paintRange = [&](int from, int to, auto sample) __attribute__((always_inline)) {
    // An opaque paint implies a plain tint, so samples can be copied without tinting or blending.
    if (!coverage && paint.opaque) {
      for (int i = from; i < to; ++i) PixelMath::Store(out + std::ptrdiff_t{i} * 4, sample(i));
      return;
    }
    for (int i = from; i < to; ++i) {
      std::uint32_t c = coverage ? coverage[i] : 255;
      if (c == 0) continue;
      std::uint32_t p = sample(i);
      if (!paint.plainTint) p = PixelMath::Modulate(p, paint.tint);
      if (c != 255) p = PixelMath::Scale(p, CoverageFactor(c));
      PutPixel(out + std::ptrdiff_t{i} * 4, p);
    }
  };
  auto clamped = [&](int i) __attribute__((always_inline)) {
    std::int64_t u = fu + du * i, v = fv + dv * i;
    // The shift rounds down for negative positions too: -0.25 becomes texel -1 with weight 192 of
    // 256, a mix three quarters of the way to texel 0.
    std::int64_t iu = u >> 16, iv = v >> 16;
    auto wx = static_cast<std::uint32_t>((u >> 8) & 255), wy = static_cast<std::uint32_t>((v >> 8) & 255);
    // Clamping the indices but not the weights repeats the border texel outside the uv area.
    int ax = static_cast<int>(std::clamp<std::int64_t>(iu, paint.minX, paint.maxX));
    int bx = static_cast<int>(std::clamp<std::int64_t>(iu + 1, paint.minX, paint.maxX));
    const std::uint8_t* r0 = rowOf(static_cast<int>(std::clamp<std::int64_t>(iv, paint.minY, paint.maxY)));
    const std::uint8_t* r1 = rowOf(static_cast<int>(std::clamp<std::int64_t>(iv + 1, paint.minY, paint.maxY)));
    return PixelMath::Bilinear(at(r0, ax), at(r0, bx), at(r1, ax), at(r1, bx), wx, wy);
  };
  // A tilted quad changes texel rows along the run, and du = 0 would divide by zero in the
  // searches below.
  if (dv != 0 || du == 0) {
    paintRange(0, count, clamped);
    return;
  }
  // Rows of an upright quad read the same two texel rows throughout. The pixels whose two texel
  // columns both lie inside the sampled area, [inFrom, inTo), need no clamping: the common case.
  std::int64_t lo = std::int64_t{paint.minX} << 16, hi = std::int64_t{paint.maxX} << 16;  // inside: lo <= u < hi
  auto firstAtLeast = [&](std::int64_t bound) {  // the first i with fu + du i >= bound (du > 0)
    // Division rounded up: with fu = 0, du = 4 and bound = 10 it gives 3, as 8 is still short and
    // 12 is not.
    return std::clamp<std::int64_t>(bound <= fu ? 0 : (bound - fu + du - 1) / du, 0, count);
  };
  auto firstBelow = [&](std::int64_t bound) {  // the first i with fu + du i < bound (du < 0)
    // With fu = 10, du = -4 and bound = 3 it gives 2, as 6 is not yet below and 2 is.
    return std::clamp<std::int64_t>(fu < bound ? 0 : (fu - bound) / -du + 1, 0, count);
  };
  int inFrom, inTo;
  if (du > 0) {
    inFrom = static_cast<int>(firstAtLeast(lo));
    inTo = static_cast<int>(firstAtLeast(hi));
  } else {
    // A mirrored texture runs from high to low texels, so it enters the area at hi and leaves it
    // at lo.
    inFrom = static_cast<int>(firstBelow(hi));
    inTo = static_cast<int>(firstBelow(lo));
  }
  // Keeps the three ranges painted below adjoining, without overlap, when no pixel lies inside.
  inTo = std::max(inFrom, inTo);
  std::int64_t iv = fv >> 16;
  auto wy = static_cast<std::uint32_t>((fv >> 8) & 255);
  const std::uint8_t* r0 = rowOf(static_cast<int>(std::clamp<std::int64_t>(iv, paint.minY, paint.maxY)));
  const std::uint8_t* r1 = rowOf(static_cast<int>(std::clamp<std::int64_t>(iv + 1, paint.minY, paint.maxY)));
  paintRange(0, inFrom, clamped);
  if (inFrom < inTo && du > 0 && du <= 65536) {
    // Magnified (or 1:1): each texel column serves one pixel or more, so the two rows are mixed
    // once per column into a scratch row and each pixel mixes only across.
    int base = static_cast<int>((fu + du * inFrom) >> 16);
    // One column more than the last pixel's own, because it also mixes in its right neighbour; u <
    // hi keeps that within maxX.
    int last = static_cast<int>((fu + du * (inTo - 1)) >> 16) + 1;
    if (mixedRow_.size() < static_cast<std::size_t>(last - base + 1))
      mixedRow_.resize(static_cast<std::size_t>(last - base + 1));
    std::uint32_t* mixed = mixedRow_.data();
    for (int t = base; t <= last; ++t) mixed[t - base] = wy ? PixelMath::Lerp(at(r0, t), at(r1, t), wy) : at(r0, t);
    paintRange(
        inFrom, inTo, [&](int i) __attribute__((always_inline)) {
          std::int64_t u = fu + du * i;
          auto ix = static_cast<int>(u >> 16) - base;
          return PixelMath::Lerp(mixed[ix], mixed[ix + 1], static_cast<std::uint32_t>((u >> 8) & 255));
        });
  } else {
    // Reached when the texture is shrunk or mirrored: each pixel mixes its four texels itself.
    paintRange(
        inFrom, inTo, [&](int i) __attribute__((always_inline)) {
          std::int64_t u = fu + du * i;
          auto ix = static_cast<int>(u >> 16);
          auto wx = static_cast<std::uint32_t>((u >> 8) & 255);
          return PixelMath::Bilinear(at(r0, ix), at(r0, ix + 1), at(r1, ix), at(r1, ix + 1), wx, wy);
        });
  }
  paintRange(inTo, count, clamped);
}

void Rasterizer::DrawMask(Vector2 topLeft, const CoverageMask& mask, Color color) {
  if (!mask.pixels || mask.width <= 0 || mask.height <= 0 || ClipIsEmpty()) return;
  if (!std::isfinite(topLeft.x) || !std::isfinite(topLeft.y)) return;
  Paint paint;
  if (!SolidPaint(color, paint)) return;
  Vector2 t = ToTarget(topLeft);
  // One mask pixel per screen pixel: the mask snaps to the nearest pixel corner.
  double left = std::floor(static_cast<double>(t.x) + 0.5), top = std::floor(static_cast<double>(t.y) + 0.5);
  // Decided in double, before the conversion to int, so that a far-off position cannot overflow
  // it.
  if (left >= clipX1_ || top >= clipY1_ || left + mask.width <= clipX0_ || top + mask.height <= clipY0_) return;
  int x0 = static_cast<int>(left), y0 = static_cast<int>(top);
  int colFrom = std::max(x0, clipX0_), colTo = std::min(x0 + mask.width, clipX1_);
  int rowFrom = std::max(y0, clipY0_), rowTo = std::min(y0 + mask.height, clipY1_);
  for (int row = rowFrom; row < rowTo; ++row) {
    const std::uint8_t* line = mask.pixels + static_cast<std::size_t>(row - y0) * static_cast<std::size_t>(mask.width);
    CompositeSpan(row, colFrom, colTo, line + (colFrom - x0), paint);
  }
}

void Rasterizer::DrawPolyline(std::span<const Vector2> points, float width, Color color, bool closed) {
  if (points.size() < 2 || !(width > 0) || !std::isfinite(width) || ClipIsEmpty() || !AllFinite(points)) return;
  // Lines thinner than a pixel are drawn one pixel wide and fainter, so that they stay smooth.
  if (width < 1) {
    // A width of 0.25 becomes one pixel at a quarter of the alpha.
    color.a *= width;
    width = 1;
  }
  Paint paint;
  if (!SolidPaint(color, paint)) return;
  // Coverage falls from 1 to 0 over the pixel around the distance width / 2 from the line, and the
  // line is the union of its segments: each pixel keeps the largest coverage any segment gives it.
  // So joins and ends come out round and overlapping segments never darken each other.
  double half = width / 2.0, reach = half + 0.5;
  std::vector<Vector2>& pts = outlines_.empty() ? outlines_.emplace_back() : outlines_[0];
  pts.clear();
  for (Vector2 p : points) pts.push_back(ToTarget(p));
  float minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
  for (Vector2 p : pts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  int x0 = ClampToInt(std::floor(minX - reach), clipX0_, clipX1_),
      x1 = ClampToInt(std::ceil(maxX + reach), clipX0_, clipX1_);
  int y0 = ClampToInt(std::floor(minY - reach), clipY0_, clipY1_),
      y1 = ClampToInt(std::ceil(maxY + reach), clipY0_, clipY1_);
  if (x0 >= x1 || y0 >= y1) return;
  std::size_t w = static_cast<std::size_t>(x1 - x0);
  // Must start at zero because segments keep the larger value per pixel; here the buffer holds the
  // whole bounding window, not one row.
  coverage_.assign(w * static_cast<std::size_t>(y1 - y0), 0);
  std::size_t n = pts.size();
  std::size_t segments = closed ? n : n - 1;
  for (std::size_t i = 0; i < segments; ++i) {
    Vector2 a = pts[i], b = pts[(i + 1) % n];
    double dx = b.x - a.x, dy = b.y - a.y, lengthSq = dx * dx + dy * dy;
    int rowFrom = ClampToInt(std::floor(std::min(a.y, b.y) - reach), y0, y1);
    int rowTo = ClampToInt(std::ceil(std::max(a.y, b.y) + reach), y0, y1);
    for (int row = rowFrom; row < rowTo; ++row) {
      double yc = row + 0.5;
      // The stretch of the segment within reach of this row bounds the columns to look at.
      double t0 = 0, t1 = 1;
      if (std::fabs(dy) > 1e-9) {
        // t is the position along the segment, 0 at a and 1 at b, where its y comes within reach
        // of the row's centre.
        t0 = (yc - reach - a.y) / dy;
        t1 = (yc + reach - a.y) / dy;
        if (t0 > t1) std::swap(t0, t1);
        t0 = std::max(t0, 0.0);
        t1 = std::min(t1, 1.0);
        if (t0 > t1) continue;
      } else if (std::fabs(a.y - yc) > reach) {
        continue;
      }
      double xa = a.x + dx * t0, xb = a.x + dx * t1;
      int colFrom = ClampToInt(std::floor(std::min(xa, xb) - reach), x0, x1);
      int colTo = ClampToInt(std::ceil(std::max(xa, xb) + reach), x0, x1);
      std::uint8_t* line = coverage_.data() + static_cast<std::size_t>(row - y0) * w;
      for (int col = colFrom; col < colTo; ++col) {
        double px = col + 0.5 - a.x, py = yc - a.y;
        // Nearest point of the segment, clamped to its ends, which rounds them; a zero-length
        // segment uses a and becomes a dot.
        double t = lengthSq > 0 ? std::clamp((px * dx + py * dy) / lengthSq, 0.0, 1.0) : 0.0;
        double ex = px - t * dx, ey = py - t * dy;
        // With width 3 a pixel centre 1 away is fully covered, one 1.5 away half and one 2 away
        // not at all.
        double c = half + 0.5 - std::sqrt(ex * ex + ey * ey);
        if (c <= 0) continue;
        auto v = static_cast<std::uint8_t>(c >= 1 ? 255 : std::lround(c * 255));
        std::uint8_t& cell = line[col - x0];
        if (v > cell) cell = v;
      }
    }
  }
  // Blending waits until the segments are merged, so a translucent colour is applied once per
  // pixel.
  for (int row = y0; row < y1; ++row) {
    const std::uint8_t* line = coverage_.data() + static_cast<std::size_t>(row - y0) * w;
    int first = 0, last = static_cast<int>(w);
    while (first < last && line[first] == 0) ++first;
    while (last > first && line[last - 1] == 0) --last;
    if (first < last) CompositeSpan(row, x0 + first, x0 + last, line + first, paint);
  }
}

}  // namespace engine
