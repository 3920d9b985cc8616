#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/CoverageAccumulator.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Framebuffer.h"

namespace engine {

// The CPU rasterizer: draws quads, textured quads, coverage masks, polylines and polygons into a
// framebuffer with anti-aliased edges (area coverage), bilinear texture sampling and premultiplied
// source-over blending. Axis-aligned and rotated quads go through a span filler that touches only
// their edge pixels one by one and fills the inside in runs; every other shape goes through exact
// coverage accumulation. Screen positions map to the framebuffer through its origin (the screen
// point of its lower-left corner); the clip and the colour multiplier apply to every operation.
class Rasterizer : public DrawContext {
 public:
  // Draws into `target`, whose lower-left corner lies at `origin` in screen pixels.
  explicit Rasterizer(Framebuffer& target, Vector2 origin = {});

  // Restricts drawing to a screen rectangle (its edges rounded to whole pixels) within the target.
  void SetClip(Rect screenRect);
  // Lets drawing reach the whole target again.
  void ResetClip();
  bool ClipIsEmpty() const { return clipX0_ >= clipX1_ || clipY0_ >= clipY1_; }
  // Multiplies every colour and tint drawn from now on (the graphic's material tint with the alpha
  // of its canvas groups).
  void SetColorMultiplier(Color multiplier) { multiplier_ = multiplier; }

  void FillQuad(const std::array<Vector2, 4>& corners, Color color) override;
  void DrawTexturedQuad(const std::array<Vector2, 4>& corners, const Texture& texture, Rect uv, Color tint) override;
  void DrawMask(Vector2 topLeft, const CoverageMask& mask, Color color) override;
  void DrawPolyline(std::span<const Vector2> points, float width, Color color, bool closed) override;
  void FillPolygon(std::span<const Vector2> points, Color color) override;
  void DrawTexturedPolygon(std::span<const Vector2> points, const std::array<Vector2, 4>& corners,
                           const Texture& texture, Rect uv, Color tint) override;

 private:
  // What fills the covered pixels: one premultiplied colour, or a texture through an affine map
  // from framebuffer positions to texel positions (texel centres at whole numbers).
  struct Paint {
    std::uint32_t color = 0;
    bool opaque = false;
    const std::uint8_t* texels = nullptr;
    int textureWidth = 0;
    int minX = 0, maxX = 0, minY = 0, maxY = 0;  // texels that sampling may read
    double ux = 0, uy = 0, u0 = 0, vx = 0, vy = 0, v0 = 0;
    std::array<std::uint32_t, 4> tint{256, 256, 256, 256};
    bool plainTint = true;
  };

  Vector2 ToTarget(Vector2 screen) const;
  bool SolidPaint(Color color, Paint& paint) const;
  bool TexturePaint(const std::array<Vector2, 4>& corners, const Texture& texture, Rect uv, Color tint,
                    Paint& paint) const;
  // Fills a convex polygon given in framebuffer positions; other polygons go to FillOutlines.
  void FillConvex(std::span<const Vector2> points, const Paint& paint);
  // Fills the union of closed outlines (framebuffer positions), by coverage accumulation.
  void FillOutlines(std::span<const std::vector<Vector2>> outlines, const Paint& paint);
  void FillShape(std::span<const Vector2> screenPoints, const Paint& paint);
  // Paints columns [x0, x1) of a row; `coverage` (null: full) holds one byte per column from x0.
  void CompositeSpan(int row, int x0, int x1, const std::uint8_t* coverage, const Paint& paint);

  Framebuffer& target_;
  Vector2 origin_;
  int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
  Color multiplier_ = Color::White();
  CoverageAccumulator accumulator_;
  std::vector<std::uint8_t> coverage_;
  std::vector<std::uint32_t> mixedRow_;
  std::vector<std::vector<Vector2>> outlines_;
};

}  // namespace engine
