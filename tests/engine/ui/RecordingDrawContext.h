/*
 * Keeps solid quads and masks with their geometry and colour, but only counts textured quads,
 * polylines and polygons. A test hands it to drawing code and then reads the public vectors and
 * counters. Nothing here resets them, so a second drawing adds to the first.
 */
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/DrawContext.h"

namespace ui_test {

// A draw context that keeps every call it gets, copying mask pixels (a mask is valid only during
// its call), so that tests can check what a graphic draws.
class RecordingDrawContext : public engine::DrawContext {
 public:
  struct Quad {
    std::array<engine::Vector2, 4> corners;
    engine::Color color;
  };
  struct Mask {
    engine::Vector2 topLeft;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    engine::Color color;
    // The y axis points up, so half the height is subtracted: a 4 x 6 mask with its top left at
    // (10, 50) has its centre at (12, 47). Converting before the division keeps the half of an odd
    // size.
    engine::Vector2 Center() const {
      return {topLeft.x + static_cast<float>(width) / 2, topLeft.y - static_cast<float>(height) / 2};
    }
  };

  void FillQuad(const std::array<engine::Vector2, 4>& corners, engine::Color color) override {
    quads.push_back({corners, color});
  }
  void DrawTexturedQuad(const std::array<engine::Vector2, 4>&, const engine::Texture&, engine::Rect,
                        engine::Color) override {
    ++texturedQuads;
  }
  void DrawMask(engine::Vector2 topLeft, const engine::CoverageMask& mask, engine::Color color) override {
    // Copies width times height bytes, one per pixel with no gap between rows. Widening before the
    // multiplication keeps the product from overflowing int.
    masks.push_back(
        {topLeft, mask.width, mask.height,
         std::vector<std::uint8_t>(mask.pixels, mask.pixels + static_cast<std::ptrdiff_t>(mask.width) * mask.height),
         color});
  }
  void DrawPolyline(std::span<const engine::Vector2>, float, engine::Color, bool) override { ++polylines; }
  void FillPolygon(std::span<const engine::Vector2>, engine::Color) override { ++polygons; }
  void DrawTexturedPolygon(std::span<const engine::Vector2>, const std::array<engine::Vector2, 4>&,
                           const engine::Texture&, engine::Rect, engine::Color) override {
    // Shares its counter with the untextured polygons, so the count does not tell the two apart.
    ++polygons;
  }

  // Whether every position and colour drawn is a finite number.
  bool AllFinite() const {
    const auto finite = [](engine::Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); };
    const auto finiteColor = [](engine::Color c) {
      return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
    };
    // Looks at the stored masks and quads, since counted calls keep no values to check. With
    // nothing stored the answer is true.
    for (const auto& m : masks)
      if (!finite(m.topLeft) || !finiteColor(m.color)) return false;
    for (const auto& q : quads)
      for (const auto& c : q.corners)
        if (!finite(c) || !finiteColor(q.color)) return false;
    return true;
  }

  std::vector<Quad> quads;
  std::vector<Mask> masks;
  int texturedQuads = 0;
  int polylines = 0;
  int polygons = 0;
};

}  // namespace ui_test
