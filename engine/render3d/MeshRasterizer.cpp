#include "engine/render3d/MeshRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics/Texture.h"
#include "engine/render/PixelMath.h"
#include "engine/render3d/NormalMatrix.h"

namespace engine {

namespace {

// Triangles are clipped at the sides only beyond this many half-pictures from the centre: the
// picture's edges crop whatever lies nearer, and the integer edge functions stay far from overflow.
constexpr float kGuardBand = 4;
// Sub-pixel steps of the edge functions.
constexpr std::int64_t kSub = 256;

// Outcode and clip-code bits: left, right, bottom, top, near, far, and a corner that is not a
// finite point (a placement of huge or non-finite numbers), whose triangles are dropped.
constexpr std::uint8_t kNear = 16, kFar = 32, kNotFinite = 64;

std::uint8_t OutCode(float x, float y, float z, float w, float band) {
  std::uint8_t code = 0;
  if (x < -band * w) code |= 1;
  if (x > band * w) code |= 2;
  if (y < -band * w) code |= 4;
  if (y > band * w) code |= 8;
  if (z < 0) code |= kNear;
  if (z > w) code |= kFar;
  return code;
}

// Rounds down and clamps into [lo, hi]; NaN gives lo, so no float ever converts out of range.
int FloorToInt(float v, int lo, int hi) {
  if (!(v > static_cast<float>(lo))) return lo;
  if (v >= static_cast<float>(hi)) return hi;
  return static_cast<int>(std::floor(v));
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

float Clamp01(float v) { return v > 1 ? 1 : (v > 0 ? v : 0); }

// A channel in 0..1 (clamped; NaN gives 0) as a byte, rounded.
[[gnu::always_inline]] inline std::uint32_t Byte(float v) {
  float b = v * 255.0f + 0.5f;
  return static_cast<std::uint32_t>(b >= 255 ? 255 : (b > 0 ? b : 0));
}

// A straight-alpha colour as a packed premultiplied pixel (red in the lowest byte).
[[gnu::always_inline]] inline std::uint32_t Pack(float r, float g, float b, float a) {
  return Byte(r * a) | Byte(g * a) << 8 | Byte(b * a) << 16 | Byte(a) << 24;
}

// The light a surface of this view-space normal receives.
Color Irradiance(Vector3 normal, const SceneLighting& lighting, const std::vector<Vector3>& viewDirections) {
  Color sum = lighting.ambient;
  for (std::size_t i = 0; i < viewDirections.size(); ++i) {
    float lambert = -Vector3::Dot(normal, viewDirections[i]);
    if (lambert > 0) sum = sum + lighting.lights[i].color * lambert;
  }
  return sum;
}

// A point of a clip polygon: its distance from clip plane `plane` (0 and above: inside).
template <class V>
float PlaneDistance(const V& v, int plane) {
  switch (plane) {
    case 0: return v.x + kGuardBand * v.w;
    case 1: return kGuardBand * v.w - v.x;
    case 2: return v.y + kGuardBand * v.w;
    case 3: return kGuardBand * v.w - v.y;
    case 4: return v.z;
    default: return v.w - v.z;
  }
}

// Sums four premultiplied texels weighted by fx, fy in 0..256.
std::uint32_t Bilinear(const std::uint8_t* texels, int width, int x, int y, int x1, int y1, std::uint32_t fx,
                       std::uint32_t fy) {
  auto at = [&](int tx, int ty) {
    return PixelMath::Load(
        texels + (static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) + static_cast<std::size_t>(tx)) * 4);
  };
  return PixelMath::Bilinear(at(x, y), at(x1, y), at(x, y1), at(x1, y1), fx, fy);
}

}  // namespace

MeshRasterizer::MeshRasterizer(Framebuffer& color, std::vector<float>& depth, const CameraView& view)
    : color_(color), depth_(depth), view_(view), width_(color.Width()), height_(color.Height()) {
  depth_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 1.0f);
}

void MeshRasterizer::Clear(CameraClearFlags flags, Color background) {
  if (flags == CameraClearFlags::Nothing) return;
  if (flags == CameraClearFlags::SolidColor) color_.Clear(background);
  std::fill(depth_.begin(), depth_.end(), 1.0f);
}

bool MeshRasterizer::MayBeVisible(Vector3 lo, Vector3 hi, const Matrix4x4& localToWorld) const {
  Matrix4x4 toView = view_.worldToView * localToWorld;
  std::uint8_t all = 0xff;
  for (int i = 0; i < 8; ++i) {
    Vector3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    Vector4 c = view_.ViewToClip(toView.MultiplyPoint(corner));
    all &= OutCode(c.x, c.y, c.z, c.w, 1);
  }
  return all == 0;
}

void MeshRasterizer::DrawMesh(const Mesh& mesh, const Matrix4x4& localToWorld, Color color, ShadingMode shading,
                              const SceneLighting& lighting) {
  float alpha = Clamp01(color.a);
  if (!(alpha > 0) || mesh.Triangles().empty()) return;
  if (!MayBeVisible(mesh.BoundsMin(), mesh.BoundsMax(), localToWorld)) return;
  Matrix4x4 toView = view_.worldToView * localToWorld;
  NormalMatrix normals(toView);
  std::vector<Vector3> viewDirections;
  for (const auto& light : lighting.lights) viewDirections.push_back(view_.worldToView.MultiplyVector(light.direction));
  smooth_ = shading == ShadingMode::Lambert;
  blend_ = alpha < 1;
  alpha_ = alpha;

  const auto& positions = mesh.Vertices();
  std::size_t n = positions.size();
  viewPositions_.resize(n);
  clip_.resize(n);
  outCodes_.resize(n);
  clipCodes_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    Vector3 v = toView.MultiplyPoint(positions[i]);
    viewPositions_[i] = v;
    Vector4 c = view_.ViewToClip(v);
    ClipVertex& cv = clip_[i];
    cv = {c.x, c.y, c.z, c.w, 0, 0, 0};
    outCodes_[i] = OutCode(c.x, c.y, c.z, c.w, 1);
    clipCodes_[i] = OutCode(c.x, c.y, c.z, c.w, kGuardBand);
    if (!(std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && std::isfinite(c.w)))
      clipCodes_[i] = kNotFinite;
    if (smooth_) {
      Color lit = color * Irradiance(normals.Apply(mesh.Normals()[i]), lighting, viewDirections);
      cv.r = Clamp01(lit.r);
      cv.g = Clamp01(lit.g);
      cv.b = Clamp01(lit.b);
    }
  }

  const auto& tris = mesh.Triangles();
  // A mirroring placement turns the corners round; swapping two puts the front back outside.
  bool mirrored = normals.Mirrors();
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    std::uint32_t i0 = tris[t], i1 = tris[mirrored ? t + 2 : t + 1], i2 = tris[mirrored ? t + 1 : t + 2];
    std::uint8_t clipCodes = clipCodes_[i0] | clipCodes_[i1] | clipCodes_[i2];
    if ((outCodes_[i0] & outCodes_[i1] & outCodes_[i2]) || (clipCodes & kNotFinite)) continue;
    Vector3 a = viewPositions_[i0], b = viewPositions_[i1], c = viewPositions_[i2];
    Vector3 front = Vector3::Cross(b - a, c - a);
    // The camera looks along +z: a perspective camera sees a front from the origin, an
    // orthographic one along its axis.
    float facing = view_.orthographic ? front.z : Vector3::Dot(front, a);
    if (!(facing < 0)) continue;
    if (!smooth_) {
      Color lit = color * Irradiance(front.Normalized(), lighting, viewDirections);
      flatColor_ = Pack(lit.r, lit.g, lit.b, alpha_);
    }
    DrawTriangle(clip_[i0], clip_[i1], clip_[i2], clipCodes);
  }
}

void MeshRasterizer::DrawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c,
                                  std::uint8_t clipCodes) {
  // A smooth triangle whose corners took the same light (a flat face under directional lights) is
  // filled as a flat one, which saves the per-pixel interpolation of its colour.
  bool smooth = smooth_ && !(a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b);
  if (smooth_ && !smooth) flatColor_ = Pack(a.r, a.g, a.b, alpha_);
  auto fill = [this, smooth](const ScreenVertex& p, const ScreenVertex& q, const ScreenVertex& r) {
    if (smooth) {
      blend_ ? FillTriangle<true, true>(p, q, r) : FillTriangle<true, false>(p, q, r);
    } else {
      blend_ ? FillTriangle<false, true>(p, q, r) : FillTriangle<false, false>(p, q, r);
    }
  };
  if (clipCodes == 0) {
    fill(Project(a), Project(b), Project(c));
    return;
  }
  // Sutherland-Hodgman against each plane the corners cross: three corners and six planes make
  // at most nine (each plane adds at most one to a convex polygon; the bound holds even if
  // rounding made one that is not quite convex).
  std::array<ClipVertex, 9> polygon{a, b, c}, next;
  std::size_t count = 3;
  for (int plane = 0; plane < 6 && count >= 3; ++plane) {
    if (!(clipCodes & (1u << plane))) continue;
    std::size_t out = 0;
    for (std::size_t i = 0; i < count; ++i) {
      const ClipVertex& p = polygon[i];
      const ClipVertex& q = polygon[(i + 1) % count];
      float dp = PlaneDistance(p, plane), dq = PlaneDistance(q, plane);
      if (dp >= 0 && out < next.size()) next[out++] = p;
      if ((dp >= 0) != (dq >= 0) && out < next.size()) {
        float t = dp / (dp - dq);
        next[out++] = {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t, p.w + (q.w - p.w) * t,
                       p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t};
      }
    }
    polygon = next;
    count = out;
  }
  if (count < 3) return;
  std::array<ScreenVertex, 9> screen;
  for (std::size_t i = 0; i < count; ++i) screen[i] = Project(polygon[i]);
  for (std::size_t i = 1; i + 1 < count; ++i) fill(screen[0], screen[i], screen[i + 1]);
}

MeshRasterizer::ScreenVertex MeshRasterizer::Project(const ClipVertex& v) const {
  float iw = 1 / v.w;
  return {(v.x * iw * 0.5f + 0.5f) * static_cast<float>(width_),
          (0.5f - v.y * iw * 0.5f) * static_cast<float>(height_),
          v.z * iw,
          iw,
          v.r * iw,
          v.g * iw,
          v.b * iw};
}

template <bool Smooth, bool Blend>
void MeshRasterizer::FillTriangle(const ScreenVertex& a, const ScreenVertex& b, const ScreenVertex& c) {
  const ScreenVertex* v[3] = {&a, &b, &c};
  // The corners in fixed-point sub-pixel units (kSub per pixel), so that the edge tests are exact.
  std::int64_t subX[3], subY[3];
  for (int i = 0; i < 3; ++i) {
    subX[i] = std::llround(static_cast<double>(v[i]->x) * kSub);
    subY[i] = std::llround(static_cast<double>(v[i]->y) * kSub);
  }
  // Rows go down the picture, so a front (clockwise on screen) triangle has a positive area here.
  std::int64_t area = (subX[1] - subX[0]) * (subY[2] - subY[0]) - (subY[1] - subY[0]) * (subX[2] - subX[0]);
  if (area <= 0) return;
  std::int64_t minX = std::min({subX[0], subX[1], subX[2]}), maxX = std::max({subX[0], subX[1], subX[2]});
  std::int64_t minY = std::min({subY[0], subY[1], subY[2]}), maxY = std::max({subY[0], subY[1], subY[2]});
  // Pixels whose centres (x + 1/2, y + 1/2) lie in the bounds, within the picture.
  std::int64_t x0 = std::max<std::int64_t>(0, CeilDiv(minX - kSub / 2, kSub));
  std::int64_t x1 = std::min<std::int64_t>(width_ - 1, FloorDiv(maxX - kSub / 2, kSub));
  std::int64_t y0 = std::max<std::int64_t>(0, CeilDiv(minY - kSub / 2, kSub));
  std::int64_t y1 = std::min<std::int64_t>(height_ - 1, FloorDiv(maxY - kSub / 2, kSub));
  if (x0 > x1 || y0 > y1) return;

  // Edge i runs from corner i to the next; inside, every edge function is at least 0, and pixels
  // exactly on an edge belong to it only when it is a top or left edge.
  std::int64_t dx[3], dy[3], k[3], bias[3];
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3;
    dx[i] = subX[j] - subX[i];
    dy[i] = subY[j] - subY[i];
    bool topLeft = dy[i] < 0 || (dy[i] == 0 && dx[i] > 0);
    bias[i] = topLeft ? 0 : 1;
    // E(x) = k - kSub * dy * x on row y0, for the pixel centre of column x.
    k[i] = dx[i] * (y0 * kSub + kSub / 2 - subY[i]) - dy[i] * (kSub / 2 - subX[i]);
  }

  // Plane equations f(x, y) = f0 + fx x + fy y of the attributes over pixel centres.
  double fx0 = static_cast<double>(subX[0]) / kSub, fy0 = static_cast<double>(subY[0]) / kSub;
  double ex1 = static_cast<double>(subX[1] - subX[0]) / kSub, ey1 = static_cast<double>(subY[1] - subY[0]) / kSub;
  double ex2 = static_cast<double>(subX[2] - subX[0]) / kSub, ey2 = static_cast<double>(subY[2] - subY[0]) / kSub;
  double inv = 1 / (ex1 * ey2 - ey1 * ex2);
  struct Plane {
    float origin, perX, perY;
  };
  auto plane = [&](float f0, float f1, float f2) {
    double gx = ((f1 - f0) * ey2 - (f2 - f0) * ey1) * inv;
    double gy = ((f2 - f0) * ex1 - (f1 - f0) * ex2) * inv;
    return Plane{static_cast<float>(f0 + gx * (0.5 - fx0) + gy * (0.5 - fy0)), static_cast<float>(gx),
                 static_cast<float>(gy)};
  };
  Plane pz = plane(a.z, b.z, c.z);
  Plane pw{}, pr{}, pg{}, pb{};
  if constexpr (Smooth) {
    pw = plane(a.iw, b.iw, c.iw);
    pr = plane(a.r, b.r, c.r);
    pg = plane(a.g, b.g, c.g);
    pb = plane(a.b, b.b, c.b);
  }
  std::uint32_t flat = flatColor_;
  float alpha = alpha_;

  for (std::int64_t y = y0; y <= y1; ++y) {
    std::int64_t lo = x0, hi = x1;
    for (int i = 0; i < 3; ++i) {
      std::int64_t kk = k[i] + (y - y0) * kSub * dx[i];
      if (dy[i] == 0) {
        if (kk < bias[i]) lo = hi + 1;
      } else if (dy[i] < 0) {
        lo = std::max(lo, CeilDiv(bias[i] - kk, -kSub * dy[i]));
      } else {
        hi = std::min(hi, FloorDiv(kk - bias[i], kSub * dy[i]));
      }
    }
    if (lo > hi) continue;
    auto row = static_cast<std::size_t>(y);
    float* depth = depth_.data() + row * static_cast<std::size_t>(width_);
    std::uint8_t* pixels = color_.Row(static_cast<int>(y));
    auto fy = static_cast<float>(y);
    float zRow = pz.origin + pz.perY * fy;
    for (std::int64_t x = lo; x <= hi; ++x) {
      auto fx = static_cast<float>(x);
      float z = zRow + pz.perX * fx;
      auto col = static_cast<std::size_t>(x);
      if (!(z < depth[col])) continue;
      std::uint32_t src = flat;
      if constexpr (Smooth) {
        float w = 1 / (pw.origin + pw.perX * fx + pw.perY * fy);
        float r = (pr.origin + pr.perX * fx + pr.perY * fy) * w;
        float g = (pg.origin + pg.perX * fx + pg.perY * fy) * w;
        float bl = (pb.origin + pb.perX * fx + pb.perY * fy) * w;
        src = Pack(r, g, bl, alpha);
      }
      std::uint8_t* p = pixels + col * 4;
      if constexpr (Blend) {
        PixelMath::Store(p, PixelMath::Over(src, PixelMath::Load(p)));
      } else {
        depth[col] = z;
        PixelMath::Store(p, src);
      }
    }
  }
}

void MeshRasterizer::DrawBillboard(Vector3 world, float size, const Texture& texture, Rect uv, Color tint) {
  if (texture.IsDestroyed() || texture.Pixels().empty() || !(size > 0) || !std::isfinite(size)) return;
  Vector3 v = view_.worldToView.MultiplyPoint(world);
  Vector4 c = view_.ViewToClip(v);
  if (!(c.z >= 0 && c.z <= c.w) || !(c.w > 0)) return;
  ScreenVertex centre = Project({c.x, c.y, c.z, c.w, 0, 0, 0});
  float half = 0.5f * size * view_.scaleY / c.w * 0.5f * static_cast<float>(height_);
  if (!std::isfinite(half) || !(half > 0) || !std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
  float left = centre.x - half, top = centre.y - half;
  // Pixels whose centres lie in the square, within the picture.
  int x0 = -FloorToInt(0.5f - left, -width_, 0);
  int x1 = FloorToInt(centre.x + half - 0.5f, -1, width_ - 1);
  int y0 = -FloorToInt(0.5f - top, -height_, 0);
  int y1 = FloorToInt(centre.y + half - 0.5f, -1, height_ - 1);
  if (x0 > x1 || y0 > y1) return;

  Color t = Color{tint.r, tint.g, tint.b, Clamp01(tint.a)};
  auto factor = [](float f) { return static_cast<std::uint32_t>(std::lround(Clamp01(f) * 256.0f)); };
  std::array<std::uint32_t, 4> tints{factor(t.r * t.a), factor(t.g * t.a), factor(t.b * t.a), factor(t.a)};
  if (tints[3] == 0) return;
  const std::uint8_t* texels = texture.PremultipliedPixels().data();
  int tw = texture.Width(), th = texture.Height();
  // The texel rectangle of `uv`, which sampling never leaves.
  int minX = std::clamp(static_cast<int>(std::floor(uv.XMin() * static_cast<float>(tw))), 0, tw - 1);
  int maxX = std::clamp(static_cast<int>(std::ceil(uv.XMax() * static_cast<float>(tw))) - 1, minX, tw - 1);
  int minY = std::clamp(static_cast<int>(std::floor((1 - uv.YMax()) * static_cast<float>(th))), 0, th - 1);
  int maxY = std::clamp(static_cast<int>(std::ceil((1 - uv.YMin()) * static_cast<float>(th))) - 1, minY, th - 1);
  float scale = 1 / (2 * half);
  for (int y = y0; y <= y1; ++y) {
    float* depth = depth_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    std::uint8_t* pixels = color_.Row(y);
    // From the top of the square (0) to its bottom (1), in texels from the texture's top row.
    float down = (static_cast<float>(y) + 0.5f - top) * scale;
    float ty = (1 - (uv.y + (1 - down) * uv.height)) * static_cast<float>(th) - 0.5f;
    ty = std::clamp(ty, static_cast<float>(minY), static_cast<float>(maxY));
    int iy = static_cast<int>(ty);
    int iy1 = std::min(iy + 1, maxY);
    auto fy = static_cast<std::uint32_t>((ty - static_cast<float>(iy)) * 256);
    for (int x = x0; x <= x1; ++x) {
      auto col = static_cast<std::size_t>(x);
      if (!(centre.z < depth[col])) continue;
      float across = (static_cast<float>(x) + 0.5f - left) * scale;
      float tx = (uv.x + across * uv.width) * static_cast<float>(tw) - 0.5f;
      tx = std::clamp(tx, static_cast<float>(minX), static_cast<float>(maxX));
      int ix = static_cast<int>(tx);
      int ix1 = std::min(ix + 1, maxX);
      auto fx = static_cast<std::uint32_t>((tx - static_cast<float>(ix)) * 256);
      std::uint32_t src = PixelMath::Modulate(Bilinear(texels, tw, ix, iy, ix1, iy1, fx, fy), tints);
      if (src == 0) continue;
      std::uint8_t* p = pixels + col * 4;
      PixelMath::Store(p, PixelMath::Over(src, PixelMath::Load(p)));
    }
  }
}

}  // namespace engine
